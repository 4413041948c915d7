"""Santa in his five costumes, Jack in each level's colour, and Jack's mother: rigged, with clips.

Run through art/build-all, or alone: blender -b --factory-startup --python art/characters.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from lib import motions  # noqa: E402
from lib.export import export, wanted  # noqa: E402
from lib.rig import Build, add_clip, bind, make_armature  # noqa: E402
from lib.style import (LOD_SUFFIXES, ball, blob, box, cone, cylinder, fine,  # noqa: E402
                       level_of_detail, mark_buried_faces, per_level, report, reset_scene, ring)

CHARACTER_BUDGET = 6000


def limb(name, top, bottom, radius, colour, bottom_radius=None, sides=10, plain_ends=()):
    """A rounded cylinder from one joint down to the next; `plain_ends` as for `cylinder` (the
    end that sits in the shoulder, the coat, the cuff or the boot)."""
    x = (top[0] + bottom[0]) / 2
    y = (top[1] + bottom[1]) / 2
    z = (top[2] + bottom[2]) / 2
    depth = abs(top[2] - bottom[2])
    return cylinder(name, bottom_radius if bottom_radius is not None else radius, depth, colour,
                    location=(x, y, z), sides=sides, bevel=radius * 0.4, top_radius=radius,
                    plain_ends=plain_ends)


def trim(*args, **kwargs):
    """A fur trim, belt or band: a ring whose simpler levels keep its outline (see `ring`), since
    a character's lower levels are drawn at play distance and a thinned hem shows the trousers."""
    return ring(*args, keep_outline=True, **kwargs)


def small():
    """Subdivisions of a hand, a foot, a shoulder or a pompom: once the character is a quarter of
    the screen high they are a dozen pixels across, where twenty faces look as round."""
    return per_level(2, 1, 1)


def both_sides(make):
    """make(side, sx) for the left (+x) and the right (-x) side; returns {bone: [shapes]}."""
    parts = {}
    for side, sx in (("L", 1.0), ("R", -1.0)):
        for bone, shapes in make(side, sx).items():
            parts.setdefault(bone, []).extend(shapes)
    return parts


def merge(*part_maps):
    merged = {}
    for parts in part_maps:
        for bone, shapes in parts.items():
            merged.setdefault(bone, []).extend(shapes)
    return merged


def eyes_and_brows(face_y, eye_z, spacing, eye_radius, brow_colour, brow_size):
    """From afar the face is a few pixels: no eyes or brows."""
    def side(s, sx):
        return {
            "Head": fine([ball(f"eye_{s}", eye_radius, "charcoal", (sx * spacing, face_y, eye_z), detail=1)], up_to=1),
            f"Brow.{s}": fine([box(f"brow_{s}", brow_size, brow_colour,
                                   (sx * spacing, face_y + 0.005, eye_z + eye_radius * 2.4), bevel=0.01, segments=1)],
                              up_to=1),
        }
    return both_sides(side)


def export_character(name, node, build, make_parts, clips):
    """Writes assets/models/<name>.glb: the skeleton as root node `node`, the body `node.Body`
    skinned to it, and beside it the lower details `node.Body.lod1` and `node.Body.lod2` from the
    same `make_parts()`, on the same skeleton."""
    arm = make_armature(node, build)
    bodies = []
    for level, suffix in enumerate(LOD_SUFFIXES):
        with level_of_detail(level):
            parts = make_parts()
        # A character's shadow is a few texels of the sun's map: its lower levels, which cast
        # it, lose their buried faces too (see nodes_with_lods).
        for shapes in parts.values():
            mark_buried_faces(shapes)
        report(name + suffix, [shape for shapes in parts.values() for shape in shapes], CHARACTER_BUDGET)
        bodies.append(bind(node + ".Body" + suffix, arm, parts))
    for clip_name, length, pose, loop, bones in clips:
        add_clip(arm, clip_name, length, pose, loop=loop, bones=bones)
    export(name, [arm] + bodies, animated=True)


# ---------------------------------------------------------------------------------------------
# Santa

SANTA = Build(hip=0.62, hip_width=0.15, knee=0.36, ankle=0.11, chest=1.2, shoulder=1.1,
              shoulder_width=0.36, elbow=0.86, wrist=0.66, head=1.86, face_y=-0.22)

# Each costume is a whole outfit: coat, trim, trousers, belt and buckle, boots, mittens and hat.
COSTUMES = {
    "santa_red": dict(coat="santa_red", trim="snow", trousers="santa_red", belt="charcoal",
                      buckle="gold", boots="charcoal", mittens="charcoal", hat="classic"),
    "santa_frost": dict(coat="sky", trim="snow", trousers="wall_blue", belt="night_blue",
                        buckle="snow_shade", boots="night_blue", mittens="snow", hat="beanie"),
    "santa_forest": dict(coat="pine", trim="gold", trousers="dark_pine", belt="wood", buckle="gold",
                         boots="wood", mittens="deep_red", hat="elf"),
    "santa_gold": dict(coat="gold", trim="deep_red", trousers="deep_red", belt="deep_red",
                       buckle="snow", boots="deep_red", mittens="snow", hat="crown"),
    "santa_midnight": dict(coat="night_blue", trim="gold", trousers="night_blue", belt="gold",
                           buckle="warm_light", boots="charcoal", mittens="gold", hat="top"),
}


def santa_hat(style, c):
    top = 1.6  # the crown of Santa's head
    if style == "classic":
        return [trim("hat_brim", 0.19, 0.06, c["trim"], (0, -0.02, top - 0.02), squash=0.9),
                cone("hat", 0.2, 0.42, c["coat"], (0.05, 0.02, top + 0.17), rotation=(12, -18, 0)),
                ball("pompom", 0.07, c["trim"], (0.14, 0.07, top + 0.34), detail=small())]
    if style == "beanie":
        return [blob("beanie", (0.21, 0.21, 0.15), c["coat"], (0, -0.01, top + 0.01)),
                trim("beanie_band", 0.2, 0.045, c["trim"], (0, -0.01, top - 0.05), squash=1.2),
                ball("pompom", 0.09, c["trim"], (0, -0.01, top + 0.17), detail=small()),
                blob("flap_L", (0.05, 0.07, 0.1), c["coat"], (0.18, -0.02, top - 0.14)),
                blob("flap_R", (0.05, 0.07, 0.1), c["coat"], (-0.18, -0.02, top - 0.14))]
    if style == "elf":
        return [trim("hat_brim", 0.19, 0.055, c["trim"], (0, -0.02, top - 0.02), squash=0.9),
                cone("hat", 0.2, 0.32, c["coat"], (0, 0.02, top + 0.12), rotation=(-10, 0, 0)),
                cone("hat_tip", 0.09, 0.32, c["coat"], (0, 0.2, top + 0.2), rotation=(-100, 0, 0)),
                ball("bell", 0.055, "gold", (0, 0.36, top + 0.17))]
    if style == "crown":
        points = [cone(f"crown_point{i}", 0.045, 0.1, "gold",
                       (0.17 * __import__("math").cos(i * 1.2566), 0.17 * __import__("math").sin(i * 1.2566),
                        top + 0.12), sides=6) for i in range(5)]
        return [blob("cap", (0.19, 0.19, 0.1), "deep_red",
                     (0, -0.01, top + 0.02)),
                cylinder("crown", 0.19, 0.1, "gold", (0, -0.01, top + 0.02), sides=14, bevel=0.02),
                ball("gem", 0.035, "santa_red", (0, -0.2, top + 0.03), detail=1)] + points
    if style == "top":
        return [cylinder("brim", 0.25, 0.04, c["coat"], (0, -0.01, top), sides=16, bevel=0.015),
                cylinder("crown", 0.16, 0.28, c["coat"], (0, -0.01, top + 0.15), sides=14, bevel=0.03),
                cylinder("band", 0.165, 0.06, c["trim"], (0, -0.01, top + 0.05), sides=14, bevel=0.01),
                ball("star", 0.045, "warm_light", (0, -0.17, top + 0.06), detail=1)]
    raise ValueError(style)


def santa_parts(c):
    f = SANTA.face_y
    body = {
        "Spine": [
            blob("belly", (0.4, 0.36, 0.42), c["coat"], (0, -0.02, 0.9), detail=3),
            blob("chest", (0.28, 0.25, 0.2), c["coat"], (0, 0, 1.12)),
            trim("hem", 0.35, 0.07, c["trim"], (0, -0.01, 0.6), sides=18, squash=1.0),
            trim("belt", 0.39, 0.05, c["belt"], (0, -0.02, 0.8), sides=18, squash=1.3),
            box("buckle", (0.16, 0.05, 0.12), c["buckle"], (0, -0.42, 0.8), bevel=0.02, segments=1),
            trim("collar", 0.2, 0.06, c["trim"], (0, 0, 1.2), sides=14),
        ] + fine([ball("button1", 0.03, c["trim"], (0, -0.37, 1.0), detail=1),
                  ball("button2", 0.03, c["trim"], (0, -0.31, 1.12), detail=1)], up_to=1),
        "Head": [
            ball("face", 0.2, "skin_light", (0, -0.03, 1.42)),
            ball("nose", 0.055, "skin_mid", (0, f - 0.03, 1.42), detail=1),
            blob("beard", (0.25, 0.18, 0.25), "snow", (0, -0.1, 1.25), detail=2),
            blob("hair", (0.21, 0.16, 0.1), "snow", (0, 0.08, 1.4)),
        ] + fine([blob("cheek_L", (0.05, 0.03, 0.04), "wall_rose", (0.11, f + 0.04, 1.39), detail=1),
                  blob("cheek_R", (0.05, 0.03, 0.04), "wall_rose", (-0.11, f + 0.04, 1.39), detail=1),
                  blob("moustache_L", (0.11, 0.05, 0.045), "snow", (0.07, f - 0.01, 1.37), rotation=(0, -18, 0), detail=1),
                  blob("moustache_R", (0.11, 0.05, 0.045), "snow", (-0.07, f - 0.01, 1.37), rotation=(0, 18, 0), detail=1)],
                 up_to=1) + santa_hat(c["hat"], c),
    }

    def side(s, sx):
        w = SANTA.shoulder_width
        return {
            f"UpperArm.{s}": [ball(f"shoulder_{s}", 0.12, c["coat"], (sx * w, 0, SANTA.shoulder), detail=small()),
                               limb(f"upper_{s}", (sx * w, 0, SANTA.shoulder), (sx * (w + 0.04), 0, SANTA.elbow), 0.1, c["coat"],
                                    plain_ends=("top",))],
            f"ForeArm.{s}": [limb(f"fore_{s}", (sx * (w + 0.04), 0, SANTA.elbow), (sx * (w + 0.06), 0, SANTA.wrist + 0.04),
                                   0.095, c["coat"], bottom_radius=0.085, plain_ends=("bottom",)),
                              trim(f"cuff_{s}", 0.085, 0.04, c["trim"], (sx * (w + 0.06), 0, SANTA.wrist + 0.04), sides=12)],
            f"Hand.{s}": [blob(f"mitten_{s}", (0.09, 0.08, 0.11), c["mittens"], (sx * (w + 0.06), -0.01, SANTA.wrist - 0.07),
                               detail=small())] + fine(
                [blob(f"thumb_{s}", (0.035, 0.035, 0.05), c["mittens"], (sx * (w + 0.03), -0.07, SANTA.wrist - 0.04), detail=1)], up_to=1),
            f"Thigh.{s}": [limb(f"thigh_{s}", (sx * 0.15, 0, SANTA.hip), (sx * 0.15, 0, SANTA.knee), 0.14, c["trousers"], bottom_radius=0.12,
                                 plain_ends=("top",))],
            f"Shin.{s}": [limb(f"boot_{s}", (sx * 0.15, 0, SANTA.knee), (sx * 0.15, 0, SANTA.ankle), 0.12, c["boots"],
                               plain_ends=("bottom",)),
                          trim(f"boot_cuff_{s}", 0.125, 0.045, c["trim"], (sx * 0.15, 0, SANTA.knee - 0.03), sides=12)],
            f"Foot.{s}": [blob(f"foot_{s}", (0.12, 0.19, 0.085), c["boots"], (sx * 0.15, -0.07, 0.085), detail=small())],
        }
    return merge(body, both_sides(side),
                 eyes_and_brows(f + 0.02, 1.49, 0.08, 0.032, "snow", (0.09, 0.03, 0.03)))


SANTA_CLIPS = [
    # name, seconds, pose, loops, bones keyed (None: all)
    ("Idle", 2.4, motions.idle, True, None),
    ("Walk", 1.0, lambda t: motions.walk(t, 0.8), True, None),
    ("Run", 0.7, lambda t: motions.run(t, 0.8), True, None),
    ("Airborne", 0.8, motions.airborne, False, None),
    ("Crouch Idle", 1.3, lambda t: motions.crouch(t, False), True, None),
    ("Crouching", 1.3, lambda t: motions.crouch(t, True), True, None),
    ("Sitting", 3.0, motions.sitting, True, None),
    ("Pick Up", 1.0, motions.pick_up, False, None),
    ("Carrying Sack", 1.0, motions.carry_sack, True, motions.CARRY_BONES),
    ("Present Talk", 3.5, motions.present_talk, True, None),
    ("Gift", 1.5, motions.give, False, None),
    ("Attack", 1.2, motions.attack, True, None),
]


# ---------------------------------------------------------------------------------------------
# Jack and his mother

JACK = Build(hip=0.4, hip_width=0.075, knee=0.23, ankle=0.07, chest=0.64, shoulder=0.6,
             shoulder_width=0.16, elbow=0.46, wrist=0.33, head=1.1, face_y=-0.19)

MOTHER = Build(hip=0.86, hip_width=0.1, knee=0.48, ankle=0.1, chest=1.34, shoulder=1.3,
               shoulder_width=0.22, elbow=1.02, wrist=0.77, head=1.74, face_y=-0.17)

# The bright colour of each level's Jack: his hat, scarf and mittens.
LEVEL_COLOURS = ["child_orange", "child_violet", "child_teal", "child_pink", "child_lime", "child_cyan"]


def face(build, centre_z, radius, skin, hair, mouth_colour="deep_red"):
    f = build.face_y
    head = [ball("face", radius, skin, (0, 0, centre_z))] + fine(
        [ball("nose", radius * 0.16, skin, (0, f - radius * 0.08, centre_z - radius * 0.05), detail=1),
         blob("cheek_L", (radius * 0.2, 0.02, radius * 0.14), "wall_rose", (radius * 0.5, f + 0.03, centre_z - radius * 0.2), detail=1),
         blob("cheek_R", (radius * 0.2, 0.02, radius * 0.14), "wall_rose", (-radius * 0.5, f + 0.03, centre_z - radius * 0.2), detail=1)],
        up_to=1)
    mouth = fine([ring("Mouth", radius * 0.22, radius * 0.05, mouth_colour,
                       (0, f + 0.015, centre_z - radius * 0.36), rotation=(90, 0, 0), sides=8, tube_sides=4,
                       arc=(0.55, 0.95))], up_to=1)
    return head, mouth


def person_parts(build, head_z, head_r, skin, hair_colour, hair, coat, coat_shape, scarf, hat,
                 mittens, trousers, boots):
    head, mouth = face(build, head_z, head_r, skin, hair_colour)
    head += hair + hat
    w = build.shoulder_width
    torso_z = (build.hip + build.chest) / 2
    torso_h = build.chest - build.hip
    spine = [blob("torso", (w * 1.05, w * 0.85, torso_h * 0.6), coat, (0, 0, torso_z + 0.02), detail=2),
             trim("scarf", w * 0.65, head_r * 0.22, scarf, (0, 0, build.chest + 0.01), sides=14, squash=1.2),
             box("scarf_tail", (head_r * 0.35, 0.04, torso_h * 0.55), scarf,
                 (w * 0.35, -w * 0.85, build.chest - torso_h * 0.25), rotation=(8, 0, -8), bevel=0.015, segments=1),
             ] + fine([ball("button1", head_r * 0.08, "gold", (0, -w * 0.85, torso_z + 0.05), detail=1)], up_to=1)
    hips = coat_shape

    def side(s, sx):
        arm_r = head_r * 0.3
        leg_r = head_r * 0.36
        x = sx * build.hip_width
        return {
            f"UpperArm.{s}": [limb(f"upper_{s}", (sx * w, 0, build.shoulder), (sx * (w + 0.04), 0, build.elbow), arm_r, coat)],
            f"ForeArm.{s}": [limb(f"fore_{s}", (sx * (w + 0.04), 0, build.elbow), (sx * (w + 0.06), 0, build.wrist + 0.02), arm_r * 0.92, coat,
                                  plain_ends=("bottom",))],
            f"Hand.{s}": [blob(f"mitten_{s}", (arm_r * 1.15, arm_r, arm_r * 1.35), mittens, (sx * (w + 0.06), -0.005, build.wrist - arm_r * 0.9),
                               detail=small())],
            f"Thigh.{s}": [limb(f"thigh_{s}", (x, 0, build.hip), (x, 0, build.knee), leg_r, trousers, plain_ends=("top",))],
            f"Shin.{s}": [limb(f"shin_{s}", (x, 0, build.knee), (x, 0, build.ankle), leg_r * 0.9, boots, plain_ends=("bottom",))],
            f"Foot.{s}": [blob(f"foot_{s}", (leg_r * 1.05, leg_r * 1.7, leg_r * 0.75), boots, (x, -leg_r * 0.6, leg_r * 0.7),
                              detail=small())],
        }
    brows = eyes_and_brows(build.face_y + 0.012, head_z + head_r * 0.12, head_r * 0.36, head_r * 0.12,
                           hair_colour, (head_r * 0.34, 0.02, head_r * 0.09))
    return merge({"Head": head, "Mouth": mouth, "Spine": spine, "Hips": hips}, both_sides(side), brows)


def jack_parts(colour):
    b = JACK
    head_z, head_r = 0.84, 0.21
    hair = [blob("hair", (head_r * 1.02, head_r * 0.95, head_r * 0.6), "hair_brown", (0, 0.02, head_z + head_r * 0.35))]
    hat = [blob("beanie", (head_r * 1.05, head_r * 1.05, head_r * 0.75), colour, (0, 0.01, head_z + head_r * 0.62)),
           trim("beanie_band", head_r * 0.98, head_r * 0.18, "snow", (0, 0.0, head_z + head_r * 0.48), squash=1.1),
           ball("pompom", head_r * 0.35, "snow", (0, 0.01, head_z + head_r * 1.38), detail=small())]
    coat_shape = [cylinder("coat_hem", b.shoulder_width * 1.0, 0.12, "wall_blue", (0, 0, b.hip + 0.02),
                           sides=14, top_radius=b.shoulder_width * 0.95)]
    return person_parts(b, head_z, head_r, "skin_mid", "hair_brown", hair, "wall_blue", coat_shape,
                        colour, hat, colour, "night_blue", "dark_wood")


def mother_parts():
    b = MOTHER
    head_z, head_r = 1.52, 0.17
    hair = [blob("hair", (head_r * 1.06, head_r * 1.0, head_r * 0.75), "hair_dark", (0, 0.03, head_z + head_r * 0.3)),
            ball("bun", head_r * 0.5, "hair_dark", (0, 0.1, head_z + head_r * 1.0)),
            blob("hair_back", (head_r * 0.95, head_r * 0.5, head_r * 0.9), "hair_dark", (0, 0.1, head_z - head_r * 0.2))]
    hat = [ring("earmuff_band", head_r * 0.95, 0.02, "gold", (0, 0, head_z + 0.02), rotation=(90, 0, 0), sides=12, tube_sides=4),
           ball("earmuff_L", head_r * 0.3, "gold", (head_r * 0.98, 0, head_z)),
           ball("earmuff_R", head_r * 0.3, "gold", (-head_r * 0.98, 0, head_z))]
    coat_shape = [cylinder("coat_skirt", 0.3, 0.42, "deep_red", (0, 0, b.hip - 0.12), sides=16,
                           top_radius=0.22, bevel=0.04),
                  trim("coat_hem", 0.29, 0.035, "snow", (0, 0, b.hip - 0.33), sides=16)]
    return person_parts(b, head_z, head_r, "skin_mid", "hair_dark", hair, "deep_red", coat_shape,
                        "gold", hat, "dark_wood", "night_blue", "dark_wood")


PEOPLE_CLIPS = [
    ("Idle", 2.0, motions.idle, True, None),
    ("Walk", 0.8, motions.walk, True, None),
    ("Sad", 2.5, motions.sad, True, None),
    ("Pointing", 1.0, motions.pointing, False, None),
    ("Shake Head", 1.2, motions.shake_head, True, None),
    ("Cheer", 1.2, motions.cheer, True, None),
]


def people_clips(walk_seconds, idle_seconds):
    return [(n, walk_seconds if n == "Walk" else idle_seconds if n == "Idle" else s, p, l, b)
            for n, s, p, l, b in PEOPLE_CLIPS]


def main():
    for name, costume in COSTUMES.items():
        if wanted(name):
            reset_scene()
            export_character(name, "Santa", SANTA, lambda: santa_parts(costume), SANTA_CLIPS)
    for level, colour in enumerate(LEVEL_COLOURS, start=1):
        name = f"jack_{level}"
        if wanted(name):
            reset_scene()
            export_character(name, "Jack", JACK, lambda: jack_parts(colour), people_clips(0.8, 2.0))
    if wanted("mother"):
        reset_scene()
        export_character("mother", "Mother", MOTHER, mother_parts, people_clips(1.1, 3.0))


if __name__ == "__main__":
    main()
