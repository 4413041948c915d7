"""The cart, the gift sack, the gift and each level's promised thing, and the street furniture:
lamps, fences, trees, snowmen, benches.

Run through art/build-all, or alone: blender -b --factory-startup --python art/props.py
"""

import math
import os
import sys

import bpy

sys.path.insert(0, os.path.dirname(__file__))

from lib.export import export, wanted  # noqa: E402
from lib.rig import FPS  # noqa: E402
from lib.style import (ball, blob, box, cone, cylinder, fine, nodes_with_lods, per_level,  # noqa: E402
                       reset_scene, ring)

PROP_BUDGET = 3000


def prop_file(file_name, props):
    """Exports {node name: make()} as one file with one root node per prop and its lower details,
    each at the origin. A prop's shadow is small: every level loses its buried faces."""
    if not wanted(file_name):
        return
    reset_scene()
    nodes = [node for name, make in props.items()
             for node in nodes_with_lods(name, make, PROP_BUDGET, small_shadow=True)]
    export(file_name, nodes)


# ---------------------------------------------------------------------------------------------
# The cart: a red wooden wagon with a bench in front, a bed behind for the sack, and four spoked
# wheels that turn about their axles.

WHEEL_RADIUS = 0.4
WHEEL_SPOTS = {"Wheel.FL": (0.8, -1.0), "Wheel.FR": (-0.8, -1.0),
               "Wheel.BL": (0.8, 1.0), "Wheel.BR": (-0.8, 1.0)}


def wheel(name):
    r = WHEEL_RADIUS
    # Small on screen: a coarse tyre, a plain hub and square spokes read the same.
    shapes = [ring(name + "_tyre", r - 0.05, 0.06, "dark_wood", rotation=(0, 90, 0), sides=12, tube_sides=4),
              cylinder(name + "_hub", 0.09, 0.16, "gold", rotation=(0, 90, 0), sides=8, bevel=0)]
    spokes = per_level(6, 6, 3)
    for i in range(spokes):
        spoke = box(f"{name}_spoke{i}", (0.05, 0.05, r - 0.1), "wood", location=(0, 0, (r - 0.05) / 2),
                    bevel=0)
        spoke.rotation_euler = (math.radians(360 / spokes * i), 0, 0)
        shapes.append(spoke)
    return shapes


def cart_body():
    # One bevel segment on the small and flat parts and on the red boards (a few pixels wide at
    # play distance, where one smooth-shaded segment rounds them as well); two on the bench and
    # its back, which face the camera when Santa rides.
    shapes = [
        box("bed", (1.5, 3.0, 0.12), "wood", (0, 0, 0.6), bevel=0.04, segments=1),
        box("side_L", (0.1, 3.0, 0.5), "santa_red", (0.72, 0, 0.88), bevel=0.04, segments=1),
        box("side_R", (0.1, 3.0, 0.5), "santa_red", (-0.72, 0, 0.88), bevel=0.04, segments=1),
        box("front", (1.5, 0.12, 0.62), "santa_red", (0, -1.46, 0.94), bevel=0.05, segments=1),
        box("tail", (1.5, 0.1, 0.4), "santa_red", (0, 1.46, 0.84), bevel=0.04, segments=1),
        box("trim_L", (0.14, 3.06, 0.07), "gold", (0.72, 0, 1.15), bevel=0.03, segments=1),
        box("trim_R", (0.14, 3.06, 0.07), "gold", (-0.72, 0, 1.15), bevel=0.03, segments=1),
        box("trim_front", (1.56, 0.16, 0.07), "gold", (0, -1.46, 1.27), bevel=0.03, segments=1),
        # The bench Santa sits on; his seat is 0.4 m ahead of the middle, 1.15 m up.
        box("bench", (1.3, 0.6, 0.14), "deep_red", (0, -0.25, 0.98), bevel=0.06),
        box("bench_base", (1.2, 0.5, 0.3), "dark_wood", (0, -0.25, 0.78), bevel=0.04, segments=1),
        box("backrest", (1.3, 0.12, 0.55), "deep_red", (0, 0.1, 1.25), rotation=(-12, 0, 0), bevel=0.05),
        # The raised back of the bed where the sack rides (its place is 1.15 m up, 1 m behind the
        # middle): a crate with a snowy straw mat on it.
        box("crate", (1.2, 1.1, 0.45), "dark_wood", (0, 1.0, 0.88), bevel=0.04, segments=1),
        box("mat", (1.1, 1.0, 0.06), "plaster", (0, 1.0, 1.12), bevel=0.03, segments=1),
        box("snow_front", (1.6, 0.3, 0.08), "snow", (0, -1.46, 1.3), bevel=0.04, segments=1),
    ] + fine([
        # Under the bed, seen only from near.
        box("axle_front", (1.7, 0.08, 0.08), "iron", (0, -1.0, WHEEL_RADIUS), bevel=0.02, segments=1),
        box("axle_back", (1.7, 0.08, 0.08), "iron", (0, 1.0, WHEEL_RADIUS), bevel=0.02, segments=1)], up_to=1) + [
        # A lantern on a pole at the front corner and a strap of bells.
        cylinder("pole", 0.03, 0.7, "iron", (0.66, -1.42, 1.6), sides=8, bevel=0.01),
        box("lantern", (0.16, 0.16, 0.2), "warm_light", (0.66, -1.42, 2.0), bevel=0.03, segments=1),
        cone("lantern_cap", 0.13, 0.1, "iron", (0.66, -1.42, 2.15), sides=8),
    ]
    for i in range(4):
        shapes += fine([ball(f"bell{i}", 0.055, "gold", (0.78, -1.0 + i * 0.55, 1.02), detail=1),
                        ball(f"bellR{i}", 0.055, "gold", (-0.78, -1.0 + i * 0.55, 1.02), detail=1)], up_to=1)
    return shapes


def spin_clip(wheels, clip_name, seconds, turns):
    """Turns every wheel `turns` times about its axle over the clip; files it as `clip_name`."""
    frames = round(seconds * FPS)
    for obj in wheels:
        obj.rotation_mode = 'XYZ'
        action = bpy.data.actions.new(f"{clip_name}.{obj.name}")
        obj.animation_data_create()
        obj.animation_data.action = action
        for frame, angle in ((0, 0.0), (frames, -2 * math.pi * turns)):
            obj.rotation_euler = (angle, 0, 0)
            obj.keyframe_insert("rotation_euler", index=0, frame=frame)
        for curve in action.fcurves:
            for key in curve.keyframe_points:
                key.interpolation = 'LINEAR'
        obj.animation_data.action = None
        track = obj.animation_data.nla_tracks.new()
        track.name = clip_name
        track.strips.new(action.name, 0, action)


def cart():
    if not wanted("cart"):
        return
    reset_scene()
    # The root `Cart` only places the cart: the body and each wheel hang on it, each with its lower
    # details beside it, so that a far cart still turns its (coarser) wheels.
    root = bpy.data.objects.new("Cart", None)
    bpy.context.scene.collection.objects.link(root)
    body = nodes_with_lods("Cart.Body", cart_body, PROP_BUDGET, small_shadow=True)
    wheels = []
    for name, (x, y) in WHEEL_SPOTS.items():
        for w in nodes_with_lods(name, lambda: wheel(name), 600, small_shadow=True):
            w.location = (x, y, WHEEL_RADIUS)
            wheels.append(w)
    for part in body + wheels:
        part.parent = root
    # Forward for the cart is the model's front (-y in Blender): rolling ahead turns the top of the
    # wheel forward.
    spin_clip(wheels, "Idle", 2.0, 0)
    spin_clip(wheels, "Run", 0.6, 1)
    spin_clip(wheels, "Reverse", 0.9, -1)
    export("cart", [root] + body + wheels, animated=True)


# ---------------------------------------------------------------------------------------------
# The sack, the gift and each level's promised thing.


def sack():
    # The thing the player looks for, small on screen: its round body stays round.
    return [blob("sack", (0.36, 0.34, 0.32), "wood", (0, 0, 0.32), detail=2, lowest=2),
            blob("sack_top", (0.18, 0.17, 0.12), "wood", (0, 0, 0.64), detail=1),
            ring("tie", 0.1, 0.035, "gold", (0, 0, 0.6), sides=per_level(12, 6, 6)),
            blob("patch", (0.1, 0.03, 0.09), "deep_red", (0.12, -0.33, 0.3), rotation=(0, 15, 0), detail=1),
            blob("snow_on_sack", (0.2, 0.18, 0.05), "snow", (0.05, 0.05, 0.7), detail=1)]


def wrapped(name, size, paper, ribbon, location=(0, 0, 0), bow_from_afar=False):
    """A wrapped box with a ribbon round it and a bow on top; the bow goes further away, unless the
    box is the thing the player looks at however far it is (`bow_from_afar`)."""
    x, y, z = location
    w, d, h = size
    bow = [blob(name + "_bow1", (0.08, 0.04, 0.05), ribbon, (x + 0.06, y, z + h + 0.03), rotation=(0, -25, 0), detail=1),
           blob(name + "_bow2", (0.08, 0.04, 0.05), ribbon, (x - 0.06, y, z + h + 0.03), rotation=(0, 25, 0), detail=1)]
    return [box(name, size, paper, (x, y, z + h / 2), bevel=0.03, segments=1),
            box(name + "_band1", (w + 0.02, 0.06, h + 0.02), ribbon, (x, y, z + h / 2), bevel=0),
            box(name + "_band2", (0.06, d + 0.02, h + 0.02), ribbon, (x, y, z + h / 2), bevel=0)] + (
        bow if bow_from_afar else fine(bow))


def gift():
    return wrapped("gift", (0.34, 0.34, 0.28), "santa_red", "gold", bow_from_afar=True)


def bicycle():
    shapes = []
    for name, y in (("front", -0.45), ("back", 0.45)):
        shapes += [ring(f"tyre_{name}", 0.3, 0.035, "charcoal", (0, y, 0.33), rotation=(0, 90, 0), sides=18, tube_sides=5),
                   cylinder(f"hub_{name}", 0.04, 0.08, "iron", (0, y, 0.33), rotation=(0, 90, 0), sides=8, bevel=0.01)]
    tube = "santa_red"
    shapes += [box("top_tube", (0.05, 0.75, 0.05), tube, (0, 0.0, 0.7), bevel=0.02, segments=2),
               box("down_tube", (0.05, 0.7, 0.05), tube, (0, -0.12, 0.5), rotation=(-35, 0, 0), bevel=0.02, segments=2),
               box("seat_tube", (0.05, 0.05, 0.5), tube, (0, 0.22, 0.55), rotation=(-15, 0, 0), bevel=0.02, segments=2),
               box("back_fork", (0.05, 0.3, 0.05), tube, (0, 0.33, 0.34), bevel=0.02, segments=2),
               box("front_fork", (0.05, 0.05, 0.45), tube, (0, -0.42, 0.55), rotation=(15, 0, 0), bevel=0.02, segments=2),
               blob("saddle", (0.08, 0.14, 0.04), "charcoal", (0, 0.27, 0.82), detail=1),
               box("handlebar", (0.5, 0.05, 0.05), "iron", (0, -0.36, 0.82), bevel=0.02, segments=2),
               ball("grip_L", 0.04, "charcoal", (0.25, -0.36, 0.82), detail=1),
               ball("grip_R", 0.04, "charcoal", (-0.25, -0.36, 0.82), detail=1),
               ball("bell", 0.035, "gold", (0.12, -0.38, 0.86), detail=1),
               ring("bow", 0.08, 0.025, "gold", (0, -0.36, 0.9), rotation=(90, 0, 0), sides=8, tube_sides=4)]
    return shapes


def teddy_bear():
    fur, snout = "wood", "plaster"
    # A small thing even near: twenty faces a ball once it is a quarter of the screen high.
    return [blob("body", (0.2, 0.17, 0.23), fur, (0, 0, 0.25), detail=per_level(2, 1, 1)),
            ball("head", 0.16, fur, (0, -0.02, 0.56), detail=per_level(2, 1, 1)),
            ball("ear_L", 0.06, fur, (0.12, 0, 0.7), detail=1),
            ball("ear_R", 0.06, fur, (-0.12, 0, 0.7), detail=1),
            blob("arm_L", (0.06, 0.06, 0.13), fur, (0.2, -0.04, 0.32), rotation=(0, -30, 0), detail=1),
            blob("arm_R", (0.06, 0.06, 0.13), fur, (-0.2, -0.04, 0.32), rotation=(0, 30, 0), detail=1),
            ] + fine(
        [ring("bow", 0.08, 0.03, "santa_red", (0, -0.02, 0.42), sides=10, tube_sides=4),
         blob("snout", (0.07, 0.05, 0.05), snout, (0, -0.15, 0.53), detail=1),
         blob("belly", (0.12, 0.05, 0.14), snout, (0, -0.14, 0.24), detail=1),
         blob("leg_L", (0.07, 0.1, 0.06), fur, (0.1, -0.08, 0.06), detail=1),
         blob("leg_R", (0.07, 0.1, 0.06), fur, (-0.1, -0.08, 0.06), detail=1)], up_to=1) + fine(
        [ball("nose", 0.025, "charcoal", (0, -0.2, 0.55), detail=1),
         ball("eye_L", 0.02, "charcoal", (0.06, -0.14, 0.61), detail=1),
         ball("eye_R", 0.02, "charcoal", (-0.06, -0.14, 0.61), detail=1)])


def treats():
    """A basket of bread, a cake and a gingerbread man."""
    return [cylinder("basket", 0.3, 0.2, "wood", (0, 0, 0.1), sides=14, top_radius=0.34, bevel=0.03),
            ring("basket_rim", 0.33, 0.03, "dark_wood", (0, 0, 0.2), sides=14),
            blob("loaf", (0.18, 0.09, 0.08), "gold", (0.08, 0.05, 0.24), rotation=(0, 0, 30)),
            blob("bun", (0.08, 0.08, 0.06), "wood", (-0.12, 0.08, 0.25), detail=1),
            cylinder("cake", 0.1, 0.09, "plaster", (-0.08, -0.12, 0.26), sides=12, bevel=0.02),
            cylinder("icing", 0.105, 0.03, "snow", (-0.08, -0.12, 0.31), sides=12, bevel=0.01),
            ball("cherry", 0.03, "santa_red", (-0.08, -0.12, 0.34), detail=1),
            ring("handle", 0.3, 0.025, "dark_wood", (0, 0, 0.2), rotation=(90, 0, 0), sides=12, tube_sides=4, arc=(0.0, 0.5))]


def candies():
    """A glass jar of sweets and two candy canes."""
    shapes = [cylinder("jar", 0.16, 0.32, "sky", (0, 0, 0.16), sides=14, bevel=0.04),
              cylinder("lid", 0.13, 0.05, "santa_red", (0, 0, 0.35), sides=14, bevel=0.02)]
    colours = ["santa_red", "gold", "pine", "snow", "child_pink", "child_cyan"]
    for i in range(per_level(9, 5, 3)):
        a = i * 2.4
        shapes.append(ball(f"sweet{i}", 0.045, colours[i % len(colours)],
                           (0.09 * math.cos(a), 0.09 * math.sin(a) - 0.08, 0.08 + 0.06 * (i % 3)), detail=1))
    for n, x in (("cane1", 0.24), ("cane2", -0.24)):
        shapes += [cylinder(n, 0.025, 0.4, "snow", (x, 0, 0.2), sides=8, bevel=0.01),
                   ring(n + "_hook", 0.06, 0.025, "santa_red", (x - math.copysign(0.06, x), 0, 0.4),
                        rotation=(90, 0, 0), sides=8, tube_sides=4, arc=(0.0, 0.5))]
    return shapes


def gifts_pile():
    return (wrapped("box1", (0.34, 0.3, 0.26), "pine", "gold") +
            wrapped("box2", (0.22, 0.22, 0.2), "santa_red", "snow", (0.08, -0.04, 0.26)) +
            wrapped("box3", (0.2, 0.26, 0.16), "sky", "santa_red", (-0.3, 0.05, 0)))


def fir(name, height, radius, colour="pine", snowy=True, pot=False, lights=False):
    """A Christmas tree: three stacked cones with snow on each tier."""
    # The trunk's rims hide under the lowest tier and in the snow: no bevel.
    shapes = [cylinder(name + "_trunk", radius * 0.12, height * 0.2, "wood", (0, 0, height * 0.1), sides=8, bevel=0)]
    for i, (h, r) in enumerate(((0.45, 1.0), (0.38, 0.78), (0.32, 0.55))):
        z = height * (0.2 + 0.24 * i) + height * h / 2
        shapes.append(cone(f"{name}_tier{i}", radius * r, height * h, colour, (0, 0, z), sides=10))
        if snowy:
            shapes.append(cone(f"{name}_snow{i}", radius * r * 0.55, height * h * 0.32, "snow",
                               (0, 0, z + height * h * 0.36), sides=10, base=False))
        if lights:
            for k in range(per_level(3, 1, 0)):
                a = k * 2.094 + i
                shapes.append(ball(f"{name}_light{i}{k}", radius * 0.06, "warm_light" if k % 2 else "santa_red",
                                   (math.cos(a) * radius * r * 0.6, math.sin(a) * radius * r * 0.6, z - height * h * 0.2),
                                   detail=1))
    if lights:
        shapes.append(ball(name + "_star", radius * 0.12, "gold", (0, 0, height * 1.02), detail=1))
    if pot:
        shapes.append(cylinder(name + "_pot", radius * 0.35, height * 0.15, "santa_red", (0, 0, height * 0.075),
                               sides=10, top_radius=radius * 0.42))
    return shapes


def christmas_tree():
    return fir("xmas", 1.4, 0.55, pot=True, lights=True, snowy=False)


# ---------------------------------------------------------------------------------------------
# Street furniture.


def lamp():
    # The post's ends hide in the base and the lantern: no bevel there; one segment rounds the
    # lantern as well as two from the street.
    return [cylinder("base", 0.18, 0.2, "iron", (0, 0, 0.1), sides=10),
            cylinder("post", 0.06, 2.6, "night_blue", (0, 0, 1.4), sides=8, bevel=0),
            box("lantern", (0.3, 0.3, 0.38), "warm_light", (0, 0, 2.9), bevel=0.04, segments=1),
            cone("cap", 0.28, 0.22, "night_blue", (0, 0, 3.2), sides=8)] + fine(
        [cone("cap_snow", 0.2, 0.12, "snow", (0, 0, 3.28), sides=8, base=False),
         ball("finial", 0.05, "gold", (0, 0, 3.36), detail=1),
         ring("garland", 0.09, 0.05, "pine", (0, 0, 2.2), sides=10, tube_sides=4),
         ball("bow", 0.06, "santa_red", (0, -0.1, 2.2), detail=1)], up_to=1)


def fence():
    """Two metres of picket fence with snow on the rails."""
    # Placed many times along the streets: thin rails stay square, the pickets keep one bevel.
    shapes = [box("rail_low", (2.0, 0.06, 0.08), "wood", (0, 0, 0.3), bevel=0),
              box("rail_high", (2.0, 0.06, 0.08), "wood", (0, 0, 0.7), bevel=0)]
    shapes += fine([box("snow_rail", (2.0, 0.1, 0.05), "snow", (0, 0, 0.76), bevel=0)], up_to=1)
    for i in range(5):
        x = -0.8 + i * 0.4
        shapes += [box(f"picket{i}", (0.12, 0.05, 0.9), "plaster", (x, -0.05, 0.45), bevel=0.03, segments=1)]
        shapes += fine([blob(f"picket_snow{i}", (0.07, 0.04, 0.035), "snow", (x, -0.05, 0.92), detail=1)])
    return shapes


def pine_tree():
    return fir("pine", 4.2, 1.4, colour="dark_pine")


def snowman():
    # Placed many times along the streets: once-subdivided snowballs (smooth shading rounds them)
    # and plain small parts.
    return [ball("bottom", 0.45, "snow", (0, 0, 0.4), detail=1),
            ball("middle", 0.33, "snow", (0, 0, 0.98), detail=1),
            ball("head", 0.24, "snow", (0, 0, 1.43), detail=1),
            cone("nose", 0.05, 0.2, "gold", (0, -0.3, 1.43), rotation=(90, 0, 0), sides=6),
            ring("scarf", 0.2, 0.06, "santa_red", (0, 0, 1.22), sides=8, tube_sides=4),
            cylinder("hat_brim", 0.22, 0.04, "charcoal", (0, 0, 1.62), sides=10, bevel=0),
            cylinder("hat", 0.15, 0.24, "charcoal", (0, 0, 1.76), sides=10, bevel=0)] + fine(
        [ball("eye_L", 0.03, "charcoal", (0.08, -0.21, 1.5), detail=1),
         ball("eye_R", 0.03, "charcoal", (-0.08, -0.21, 1.5), detail=1),
         box("scarf_tail", (0.1, 0.04, 0.3), "santa_red", (0.12, -0.2, 1.08), rotation=(10, 0, -10), bevel=0),
         box("arm_L", (0.5, 0.04, 0.04), "wood", (0.5, 0, 1.05), rotation=(0, -25, 0), bevel=0.015, segments=1),
         box("arm_R", (0.5, 0.04, 0.04), "wood", (-0.5, 0, 1.05), rotation=(0, 25, 0), bevel=0.015, segments=1)],
        up_to=1) + fine(
        [ball("button1", 0.035, "charcoal", (0, -0.32, 1.05), detail=1),
         ball("button2", 0.035, "charcoal", (0, -0.31, 0.9), detail=1)], up_to=1)


def bench():
    return [box("seat", (1.6, 0.45, 0.08), "wood", (0, 0, 0.45), bevel=0.03),
            box("back", (1.6, 0.06, 0.35), "wood", (0, 0.22, 0.72), rotation=(-10, 0, 0), bevel=0.025),
            box("leg_L", (0.08, 0.4, 0.45), "iron", (0.7, 0, 0.22), bevel=0.02),
            box("leg_R", (0.08, 0.4, 0.45), "iron", (-0.7, 0, 0.22), bevel=0.02),
            box("snow", (1.5, 0.35, 0.06), "snow", (0, -0.02, 0.52), bevel=0.03)]


def snow_drift():
    # Lumps of snow look as natural with fewer faces.
    return [blob("drift1", (1.2, 0.8, 0.3), "snow", (0, 0, 0.0), detail=per_level(2, 1, 1)),
            blob("drift2", (0.8, 0.6, 0.25), "snow", (0.7, 0.3, 0.0), detail=per_level(2, 1, 1)),
            blob("drift3", (0.6, 0.5, 0.2), "snow_shade", (-0.8, -0.2, 0.0), detail=1)]


def main():
    cart()
    prop_file("sack", {"Sack": sack})
    prop_file("gift", {"Gift": gift})
    prop_file("items", {"Bicycle": bicycle, "TeddyBear": teddy_bear, "Treats": treats,
                        "Candies": candies, "Gifts": gifts_pile, "ChristmasTree": christmas_tree})
    prop_file("street", {"Lamp": lamp, "Fence": fence, "PineTree": pine_tree, "Snowman": snowman,
                         "Bench": bench, "SnowDrift": snow_drift})


if __name__ == "__main__":
    main()
