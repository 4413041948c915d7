"""A small humanoid skeleton shared by every character, rigid binding of shapes to its bones, and
clips written as poses in the character's own axes.

Axes (Blender's, before export): the character faces -y, its left is +x, up is +z, feet at z = 0.
A pose gives each bone a rotation in degrees about the character's axes:
  x: positive tips a bone that points up forward, and swings a hanging limb backward;
  y: positive rolls toward the character's right (its -x side);
  z: positive turns toward the character's left.
Rotations are taken relative to the parent's posed frame, so a bent elbow follows its shoulder.
"""

import math
from dataclasses import dataclass

import bpy
from mathutils import Euler, Vector

FPS = 24


@dataclass
class Build:
    """Where the joints of a character sit, in metres."""
    hip: float          # height of the hip joints
    hip_width: float    # half distance between the legs
    knee: float
    ankle: float
    chest: float        # top of the spine, where the neck starts
    shoulder: float     # height of the shoulder joints
    shoulder_width: float
    elbow: float
    wrist: float
    head: float         # height of the head's top
    face_y: float       # how far in front of the spine the face is (negative: toward the viewer)


SIDES = (("L", 1.0), ("R", -1.0))


def bone_layout(b):
    """(name, head, tail, parent) for each bone."""
    bones = [
        ("Hips", (0, 0, b.hip), (0, 0, b.hip + 0.12), None),
        ("Spine", (0, 0, b.hip + 0.02), (0, 0, b.chest), "Hips"),
        ("Head", (0, 0, b.chest), (0, 0, b.head), "Spine"),
        ("Mouth", (0, b.face_y, (b.chest + b.head) * 0.5 - (b.head - b.chest) * 0.12),
         (0, b.face_y - 0.05, (b.chest + b.head) * 0.5 - (b.head - b.chest) * 0.12), "Head"),
    ]
    brow_z = b.chest + (b.head - b.chest) * 0.62
    for side, sx in SIDES:
        bones += [
            (f"Brow.{side}", (sx * 0.07, b.face_y, brow_z), (sx * 0.07, b.face_y - 0.05, brow_z), "Head"),
            (f"UpperArm.{side}", (sx * b.shoulder_width, 0, b.shoulder),
             (sx * (b.shoulder_width + 0.04), 0, b.elbow), "Spine"),
            (f"ForeArm.{side}", (sx * (b.shoulder_width + 0.04), 0, b.elbow),
             (sx * (b.shoulder_width + 0.06), 0, b.wrist), f"UpperArm.{side}"),
            (f"Hand.{side}", (sx * (b.shoulder_width + 0.06), 0, b.wrist),
             (sx * (b.shoulder_width + 0.06), 0, b.wrist - 0.1), f"ForeArm.{side}"),
            (f"Thigh.{side}", (sx * b.hip_width, 0, b.hip), (sx * b.hip_width, 0, b.knee), "Hips"),
            (f"Shin.{side}", (sx * b.hip_width, 0, b.knee), (sx * b.hip_width, 0, b.ankle), f"Thigh.{side}"),
            (f"Foot.{side}", (sx * b.hip_width, 0, b.ankle), (sx * b.hip_width, -0.12, 0.02), f"Shin.{side}"),
        ]
    return bones


def make_armature(name, build):
    """The skeleton as the character's root node, called `name` (Santa, Jack, Mother)."""
    data = bpy.data.armatures.new(name)
    arm = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(arm)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode='EDIT')
    made = {}
    for bone, head, tail, parent in bone_layout(build):
        edit = data.edit_bones.new(bone)
        edit.head, edit.tail = Vector(head), Vector(tail)
        edit.roll = 0.0
        if parent:
            edit.parent = made[parent]
            edit.use_connect = False
        made[bone] = edit
    bpy.ops.object.mode_set(mode='OBJECT')
    for pose_bone in arm.pose.bones:
        pose_bone.rotation_mode = 'QUATERNION'
    return arm


def bind(mesh_obj, arm, parts):
    """Makes every vertex of each part follow one bone. `parts` maps bone name to shape objects,
    which are then joined into `mesh_obj`'s place; returns the joined skinned mesh."""
    from lib.style import join
    shapes = []
    for bone, objects in parts.items():
        for obj in objects:
            group = obj.vertex_groups.new(name=bone)
            group.add(range(len(obj.data.vertices)), 1.0, 'REPLACE')
            shapes.append(obj)
    body = join(shapes, mesh_obj)
    modifier = body.modifiers.new("rig", 'ARMATURE')
    modifier.object = arm
    body.parent = arm
    return body


def _local_rotation(pose_bone, degrees):
    rest = pose_bone.bone.matrix_local.to_quaternion()
    turn = Euler([math.radians(a) for a in degrees], 'ZXY').to_quaternion()
    return rest.inverted() @ turn @ rest


def _local_offset(pose_bone, offset):
    rest = pose_bone.bone.matrix_local.to_3x3()
    return rest.inverted() @ Vector(offset)


def add_clip(arm, clip_name, length, pose_at, samples=12, loop=True, bones=None):
    """Keys the pose `pose_at(t)` (t from 0 to 1 over the clip) into an action called `clip_name`
    and files it on its own NLA track, so that the exporter writes it as one animation.

    pose_at returns {bone: (x, y, z) degrees} plus optional "offset": (x, y, z) metres moving the
    hips (bounce, crouch). With `bones` only those bones are keyed: a clip for a layer over the
    legs (the arms holding the sack)."""
    action = bpy.data.actions.new(clip_name)
    arm.animation_data_create()
    arm.animation_data.action = action
    frames = max(2, round(length * FPS))
    for i in range(samples + 1):
        t = i / samples
        if loop and i == samples:
            t = 0.0
        frame = round(i / samples * frames)
        pose = pose_at(t)
        keyed = [b for b in arm.pose.bones if bones is None or b.name in bones]
        for pose_bone in keyed:
            pose_bone.rotation_quaternion = _local_rotation(pose_bone, pose.get(pose_bone.name, (0, 0, 0)))
            offset = pose.get("offset", (0, 0, 0)) if pose_bone.name == "Hips" else (0, 0, 0)
            pose_bone.location = _local_offset(pose_bone, offset)
            pose_bone.keyframe_insert("rotation_quaternion", frame=frame)
            pose_bone.keyframe_insert("location", frame=frame)
    arm.animation_data.action = None
    track = arm.animation_data.nla_tracks.new()
    track.name = clip_name
    track.strips.new(clip_name, 0, action)
    return action


def wave(t, phase=0.0):
    """A cycle's sine: one full swing per clip."""
    return math.sin(2 * math.pi * (t + phase))


def ease(t):
    """Smooth 0 to 1."""
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def mix(a, b, k):
    return tuple(x + (y - x) * k for x, y in zip(a, b))
