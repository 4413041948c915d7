"""Renders a picture of an exported model, to look at it without the game:

  blender -b --factory-startup --python art/preview.py -- assets/models/santa_red.glb out.png [CLIP [TIME]]
  PREVIEW_NODE=Lamp blender -b --factory-startup --python art/preview.py -- assets/models/street.glb out.png

The camera looks at the model's front from a little above and to its right; CLIP poses the model
at TIME seconds into that animation.
"""

import math
import os
import sys

import bpy
import numpy

# The importer of this Blender still names numpy.bool, which newer numpy dropped.
numpy.bool = bool
from mathutils import Vector

args = sys.argv[sys.argv.index("--") + 1:]
model, picture = args[0], args[1]
clip = args[2] if len(args) > 2 else None
seconds = float(args[3]) if len(args) > 3 else 0.3

bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.gltf(filepath=model)
scene = bpy.context.scene

only = os.environ.get("PREVIEW_NODE")
if only:
    keep = bpy.data.objects[only]
    for obj in list(scene.objects):
        if obj != keep and keep not in obj.children_recursive and obj not in keep.children_recursive:
            bpy.data.objects.remove(obj)

if clip:
    for obj in scene.objects:
        if obj.type == 'ARMATURE' and obj.animation_data:
            action = bpy.data.actions.get(clip) or next(
                (a for a in bpy.data.actions if a.name.startswith(clip)), None)
            if action is None:
                raise SystemExit(f"no clip {clip}: {[a.name for a in bpy.data.actions]}")
            for track in obj.animation_data.nla_tracks:
                track.mute = True
            obj.animation_data.action = action
    scene.frame_set(round(seconds * 24))

low = Vector((1e9, 1e9, 1e9))
high = -low
for obj in scene.objects:
    if obj.type == 'MESH':
        for corner in obj.bound_box:
            world = obj.matrix_world @ Vector(corner)
            low = Vector(map(min, low, world))
            high = Vector(map(max, high, world))
centre = (low + high) / 2
size = max(high - low)

camera = bpy.data.objects.new("camera", bpy.data.cameras.new("camera"))
scene.collection.objects.link(camera)
direction = Vector((-0.55, -1.0, 0.35)).normalized()
camera.location = centre + direction * size * 1.6
camera.rotation_euler = (centre - camera.location).to_track_quat('-Z', 'Y').to_euler()
camera.data.lens = 50
scene.camera = camera

sun = bpy.data.objects.new("sun", bpy.data.lights.new("sun", 'SUN'))
sun.data.energy = 3.5
sun.rotation_euler = (math.radians(50), 0, math.radians(-30))
scene.collection.objects.link(sun)
world = bpy.data.worlds.new("sky")
world.use_nodes = True
world.node_tree.nodes["Background"].inputs[0].default_value = (0.55, 0.7, 0.9, 1)
world.node_tree.nodes["Background"].inputs[1].default_value = 0.9
scene.world = world

scene.render.engine = 'CYCLES'
scene.cycles.samples = 12
scene.cycles.use_denoising = False
scene.render.resolution_x = scene.render.resolution_y = 480
scene.render.filepath = picture
bpy.ops.render.render(write_still=True)
