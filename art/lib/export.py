"""Writes a finished model to assets/models/<name>.glb, the folder the game loads models from."""

import os
import sys

import bpy

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
MODELS = os.path.join(ROOT, "assets", "models")


def wanted(name):
    """True unless the build was asked for other models only (art/build-all NAME...)."""
    names = os.environ.get("ART_ONLY", "").split()
    return not names or name in names


def export(name, objects, animated=False):
    os.makedirs(MODELS, exist_ok=True)
    path = os.path.join(MODELS, name + ".glb")
    bpy.ops.object.select_all(action='DESELECT')
    for obj in objects:
        obj.select_set(True)
    bpy.ops.export_scene.gltf(
        filepath=path,
        export_format='GLB',
        use_selection=True,
        export_apply=True,
        export_texcoords=True,
        export_image_format='AUTO',
        export_normals=True,
        export_colors=False,
        export_materials='EXPORT',
        export_cameras=False,
        export_lights=False,
        export_extras=False,
        export_yup=True,
        export_animations=animated,
        export_nla_strips=animated,
        export_force_sampling=animated,
        export_optimize_animation_size=animated,
        export_frame_step=2,
        export_def_bones=animated,
        export_skins=animated,
        export_morph=False,
    )
    print(f"wrote {os.path.relpath(path, ROOT)} ({os.path.getsize(path)} bytes)", file=sys.stderr)
    return path
