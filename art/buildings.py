"""The towns' houses (gable, hip and tower roofs in the three footprints the towns use), the
delivery house, and the six shops of the intros.

Run through art/build-all, or alone: blender -b --factory-startup --python art/buildings.py

A house's walls fill its footprint exactly (the scene's box collider); roofs, sills and steps lie
outside it only above head height or a hand's breadth in front. The front (door side) faces the
model's front, +z in the game.
"""

import math
import os
import sys

import bmesh
from mathutils import Vector

sys.path.insert(0, os.path.dirname(__file__))

import props  # noqa: E402
from lib.export import export, wanted  # noqa: E402
from lib.style import (_object_from_bmesh, apply_transform, ball, blob, box, cone, flat_ring,  # noqa: E402
                       cylinder, fine, gable_wall, lod, nodes_with_lods, panel, per_level, prism_roof,
                       reset_scene, ring)

HOUSE_BUDGET = 3000
# Shops and the delivery house carry a house, a display and the things in it: a little more.
SHOP_BUDGET = 5000

# Footprints (width along the street, height, depth) that the towns' colliders use.
FOOTPRINTS = {"6x4x6": (6, 4, 6), "7x5x6": (7, 5, 6), "5x4x7": (5, 4, 7)}


def near_bevel(width):
    """A bevel on a wall's or chimney's long edges, kept only near: further away it is a pixel or
    two wide, and the corner boards, roof and plinth cover most of it."""
    return width if lod() == 0 else 0


def trim(name, size, colour, location, rotation=(0, 0, 0)):
    """A small piece (frames, sills, boards): left square, since a bevel this small does not show
    from the street and would cost more triangles than the rest of the piece."""
    return box(name, size, colour, location, rotation, bevel=0)


def pyramid(name, width, depth, height, colour, location):
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, cap_tris=True, segments=4, radius1=1.0, radius2=0.0,
                          depth=height)
    bmesh.ops.rotate(bm, verts=bm.verts, cent=(0, 0, 0),
                     matrix=__import__("mathutils").Matrix.Rotation(math.radians(45), 3, 'Z'))
    bmesh.ops.scale(bm, vec=Vector((width / math.sqrt(2), depth / math.sqrt(2), 1)), verts=bm.verts)
    return _object_from_bmesh(bm, name, colour, False, location, (0, 0, 0))


def window(name, x, z, front_y, width=0.8, height=0.95, frame="snow", facing=(0, 0, 0)):
    """A lit window on the wall plane y = front_y (facing -y), centred at (x, z); `facing` turns it
    onto a side wall. Further away it is painted on the wall: a frame round a pane, and from afar
    the pane alone."""
    t = 0.08
    pane_y = front_y - (0.09 if lod() == 0 else 0.03)
    shapes = [panel(name + "_pane", width, height, "warm_light", (x, pane_y, z))]
    if lod() == 0:
        # The frame is one board behind the pane, showing as a border round it.
        shapes += [trim(name + "_frame", (width + 2 * t, 0.1, height + 2 * t), frame, (x, front_y - 0.03, z)),
                   trim(name + "_sill", (width + 0.3, 0.24, 0.08), "wood", (x, front_y - 0.1, z - height / 2 - t - 0.02)),
                   blob(name + "_snow", ((width + 0.3) / 2, 0.12, 0.06), "snow", (x, front_y - 0.1, z - height / 2 - t + 0.04), detail=1)]
    elif lod() == 1:
        # The snow on the sill is what draws a line under the window from down the street.
        shapes += [panel(name + "_frame", width + 2 * t, height + 2 * t, frame, (x, front_y - 0.02, z)),
                   trim(name + "_sill", (width + 0.3, 0.24, 0.1), "snow", (x, front_y - 0.1, z - height / 2 - t - 0.01))]
    if width > 0.75 and lod() <= 1:
        # A bar with depth: flat, it breaks up into dashes when the wall is seen at a slant.
        shapes.append(trim(name + "_mullion", (0.05, 0.1, height), "wood", (x, pane_y + 0.01, z)))
    if facing != (0, 0, 0):
        for s in shapes:
            s.rotation_euler = [math.radians(a) for a in facing]
            apply_transform(s)
    return shapes


def door(x, front_y, wreath=True, colour="deep_red", width=1.1, height=2.0):
    """A door in a frame, on a step, with a wreath; further away painted on the wall."""
    if lod() == 0:
        # The frame is one board behind the door, showing as a border round it.
        shapes = [trim("door", (width, 0.1, height), colour, (x, front_y - 0.06, height / 2)),
                  trim("door_frame", (width + 0.28, 0.1, height + 0.12), "snow", (x, front_y - 0.02, (height + 0.12) / 2)),
                  ball("door_knob", 0.05, "gold", (x + width * 0.32, front_y - 0.15, height * 0.48), detail=1),
                  trim("step", (width + 0.5, 0.3, 0.16), "stone", (x, front_y - 0.15, 0.08))]
        if wreath:
            shapes += [ring("wreath", 0.22, 0.07, "pine", (x, front_y - 0.15, height * 0.72), rotation=(90, 0, 0), sides=8, tube_sides=3),
                       ball("wreath_bow", 0.06, "santa_red", (x, front_y - 0.21, height * 0.62), detail=1)]
        return shapes
    shapes = [panel("door_frame", width + 0.28, height + 0.12, "snow", (x, front_y - 0.02, (height + 0.12) / 2)),
              panel("door", width, height, colour, (x, front_y - 0.03, height / 2))]
    if wreath:
        # A wreath is what marks a door from down the street: painted on it, it keeps its green
        # ring and red bow at every distance the house is seen from.
        shapes += [flat_ring("wreath", 0.22, 0.14, "pine", (x, front_y - 0.04, height * 0.72)),
                   panel("wreath_bow", 0.12, 0.1, "santa_red", (x, front_y - 0.05, height * 0.62))]
    if lod() == 1:
        shapes.append(trim("step", (width + 0.5, 0.3, 0.16), "stone", (x, front_y - 0.15, 0.08)))
    return shapes


def chimney(x, y, base_z, height=1.4):
    return [box("chimney", (0.6, 0.6, height), "brick", (x, y, base_z + height / 2), bevel=near_bevel(0.04),
                segments=1)] + fine(
        [trim("chimney_top", (0.75, 0.75, 0.12), "stone", (x, y, base_z + height)),
         blob("chimney_snow", (0.36, 0.36, 0.08), "snow", (x, y, base_z + height + 0.07), detail=1)], up_to=1)


def gable_roof(w, d, h, roof_colour, rise):
    """Ridge along the width; the snow lies thicker on top of the roof colour."""
    shapes = [prism_roof("roof", d, w, rise, roof_colour, (0, 0, h), rotation=(0, 0, 90), overhang=0.35),
              prism_roof("roof_snow", d, w - 0.1, rise, "snow", (0, 0, h + 0.17), rotation=(0, 0, 90),
                         overhang=0.3, thickness=0.12)]
    for side in (-1, 1):
        shapes.append(gable_wall(f"gable_{side}", d, 0.2, rise, ("Wall", "plaster"),
                                 (side * (w / 2 - 0.1), 0, h), rotation=(0, 0, 90)))
    return shapes


def hip_roof(w, d, h, roof_colour, rise):
    return [pyramid("roof", w + 0.8, d + 0.8, rise, roof_colour, (0, 0, h + rise / 2)),
            pyramid("roof_snow", w + 0.5, d + 0.5, rise * 0.9, "snow", (0, 0, h + rise * 0.45 + 0.15)),
            trim("eave", (w + 0.6, d + 0.6, 0.14), roof_colour, (0, 0, h + 0.02))]


def front_windows(w, d, h, door_x, upper=True):
    front = -d / 2
    shapes = []
    slots = [x for x in (-w / 2 + 1.1, w / 2 - 1.1) if abs(x - door_x) > 1.2]
    for i, x in enumerate(slots):
        shapes += window(f"win_front{i}", x, 1.6, front)
    if upper and h >= 5:
        for i, x in enumerate((-w / 4, w / 4)):
            shapes += window(f"win_up{i}", x, 3.7, front, width=0.7, height=0.8)
    return shapes


def side_windows(w, d):
    shapes = []
    for side in (-1, 1):
        shapes += window(f"win_side{side}", 0, 1.6, -w / 2, facing=(0, 0, -90 * side))
    return shapes


def walls_and_corners(w, h, d, wall_mat):
    """The walls on a stone plinth, with snow-white boards on the two front corners."""
    return [box("walls", (w, d, h), wall_mat, (0, 0, h / 2), bevel=near_bevel(0.08), segments=1),
            ] + fine(
        [trim("plinth", (w + 0.08, d + 0.08, 0.4), "stone", (0, 0, 0.2)),
         trim("corner_L", (0.22, 0.22, h), "snow", (-w / 2, -d / 2, h / 2)),
         trim("corner_R", (0.22, 0.22, h), "snow", (w / 2, -d / 2, h / 2))], up_to=1)


def house(style, footprint, wall, roof, variant=0):
    w, h, d = FOOTPRINTS[footprint]
    wall_mat = ("Wall", wall)
    door_x = [-0.9, 0.9, 0.0][variant % 3] if w >= 6 else 0.0
    shapes = walls_and_corners(w, h, d, wall_mat)
    shapes += door(door_x, -d / 2)
    shapes += front_windows(w, d, h, door_x, upper=style != "Tower")
    shapes += side_windows(w, d)
    rise = 1.6 + 0.2 * variant
    if style == "Gable":
        shapes += gable_roof(w, d, h, roof, rise)
        shapes += chimney(w / 4, d / 5, h + rise * 0.3)
    elif style == "Hip":
        shapes += hip_roof(w, d, h, roof, rise)
        shapes += chimney(-w / 5, 0.3, h + rise * 0.35)
    elif style == "Tower":
        shapes += gable_roof(w, d, h, roof, rise)
        tx = w / 2 - 0.9 if door_x <= 0 else -w / 2 + 0.9
        # The tower's rims hide under its roof and in the snow: no bevel.
        shapes += [cylinder("tower", 1.0, h + 1.4, wall_mat, (tx, -d / 2 + 0.9, (h + 1.4) / 2), sides=10, bevel=0,
                            all_sides_up_to=1),
                   cone("tower_roof", 1.3, 1.8, roof, (tx, -d / 2 + 0.9, h + 1.4 + 0.9), sides=10),
                   cone("tower_snow", 1.0, 1.2, "snow", (tx, -d / 2 + 0.9, h + 1.4 + 1.05), sides=10, base=False),
                   ] + fine([ball("tower_finial", 0.12, "gold", (tx, -d / 2 + 0.9, h + 1.4 + 1.85), detail=1)], up_to=1)
        shapes += window("win_tower", tx, h + 0.6, -d / 2 + 0.9 - 1.0, width=0.6, height=0.8)
        shapes += chimney(-w / 4, d / 5, h + rise * 0.3)
    else:
        raise ValueError(style)
    return shapes


# The towns' mix: style, wall colour, roof colour.
HOUSE_KINDS = [("Gable", "wall_cream", "santa_red"), ("Hip", "wall_blue", "roof_slate"),
               ("Tower", "wall_rose", "dark_pine"), ("Gable", "brick", "roof_slate"),
               ("Hip", "plaster", "deep_red"), ("Tower", "wall_cream", "roof_slate")]


def houses():
    if not wanted("houses"):
        return
    reset_scene()
    nodes = []
    for footprint in FOOTPRINTS:
        for variant, (style, wall, roof) in enumerate(HOUSE_KINDS[:3]):
            nodes += nodes_with_lods(f"{style}.{footprint}",
                                     lambda: house(style, footprint, wall, roof, variant), HOUSE_BUDGET,
                                     painted_on=True)
    export("houses", nodes)


# ---------------------------------------------------------------------------------------------
# The delivery house: the most decorated on its street.


def string_of_lights(name, start, end, count, sag=0.15):
    colours = ["santa_red", "warm_light", "pine", "gold", "sky"]
    shapes = []
    for i in range(count):
        k = i / (count - 1)
        p = Vector(start).lerp(Vector(end), k)
        p.z -= sag * math.sin(math.pi * k)
        shapes.append(ball(f"{name}{i}", 0.07, colours[i % len(colours)], tuple(p), detail=1))
    return shapes


def delivery_house():
    w, h, d = 7, 4, 5
    front = -d / 2
    shapes = walls_and_corners(w, h, d, ("Wall", "wall_cream"))
    shapes += door(0, front, width=1.3, height=2.2, colour="pine")
    shapes += window("win_L", -2.2, 1.7, front) + window("win_R", 2.2, 1.7, front)
    shapes += side_windows(w, d)
    shapes += gable_roof(w, d, h, "santa_red", 1.8)
    shapes += chimney(1.8, 0.8, h + 0.6)
    # A porch roof on two posts, with lanterns and a garland over the door.
    shapes += [trim("porch_roof", (2.6, 1.2, 0.14), "santa_red", (0, front - 0.6, 2.75)),
               blob("porch_snow", (1.35, 0.62, 0.09), "snow", (0, front - 0.6, 2.86), detail=2),
               cylinder("post_L", 0.08, 2.7, "snow", (-1.2, front - 1.1, 1.35), sides=8, bevel=0),
               cylinder("post_R", 0.08, 2.7, "snow", (1.2, front - 1.1, 1.35), sides=8, bevel=0),
               box("lantern_L", (0.2, 0.2, 0.28), "warm_light", (-0.95, front - 0.12, 2.0), bevel=0.03, segments=1),
               box("lantern_R", (0.2, 0.2, 0.28), "warm_light", (0.95, front - 0.12, 2.0), bevel=0.03, segments=1),
               ring("garland", 1.3, 0.09, "pine", (0, front - 1.15, 2.6), rotation=(90, 0, 0), sides=14, tube_sides=5, arc=(0.55, 0.95))]
    shapes += fine([ring("post_stripe_L", 0.09, 0.03, "santa_red", (-1.2, front - 1.1, 1.0), sides=8, tube_sides=3),
                    ring("post_stripe_R", 0.09, 0.03, "santa_red", (1.2, front - 1.1, 1.0), sides=8, tube_sides=3)])
    # Every other light from a middle distance, none from afar.
    shapes += string_of_lights("eave_light", (-w / 2 - 0.3, front - 0.45, h + 0.05), (w / 2 + 0.3, front - 0.45, h + 0.05),
                               per_level(11, 6, 0))
    # A decorated tree and a pile of gifts beside the door.
    tree = props.fir("door_tree", 2.2, 0.8, lights=True)
    for s in tree:
        s.location = (2.6, front - 1.0, 0)
    shapes += tree
    for s in props.gifts_pile():
        s.location = (-2.4, front - 0.9, 0)
        shapes.append(s)
    return shapes


# ---------------------------------------------------------------------------------------------
# Shops: a house front with an open, lit display bay holding what Jack wants, an awning and a sign
# with the same thing on it. Footprint 4 along the street, 3 deep, 3 high.

SHOP_W, SHOP_H, SHOP_D = 4, 3, 3


def awning(colour_a, colour_b, front, x0, width):
    shapes = []
    stripes = 6
    for i in range(stripes):
        x = x0 - width / 2 + (i + 0.5) * width / stripes
        shapes.append(trim(f"awning{i}", (width / stripes, 0.9, 0.06), colour_a if i % 2 else colour_b,
                           (x, front - 0.42, 2.55), rotation=(-20, 0, 0)))
    shapes.append(blob("awning_snow", (width / 2, 0.4, 0.05), "snow", (x0, front - 0.4, 2.7), detail=2))
    return shapes


def place(shapes, scale, location, turn=0):
    """Scales a made thing about its foot, turns it about z and puts it down at `location`."""
    for s in shapes:
        s.scale = (scale, scale, scale)
        s.rotation_euler = (0, 0, math.radians(turn))
        apply_transform(s)
        s.location = location
    return shapes


def shop(wall, roof, stripes, items, sign_item, outside=None):
    front = -SHOP_D / 2
    shapes = [box("walls", (SHOP_W, SHOP_D, SHOP_H), ("Wall", wall), (0, 0, SHOP_H / 2), bevel=near_bevel(0.08)),
              box("plinth", (SHOP_W + 0.08, SHOP_D + 0.08, 0.3), "stone", (0, 0, 0.15), bevel=near_bevel(0.04))]
    shapes += door(1.35, front, width=0.8, height=1.9, wreath=True)
    # The display bay: lit back, a floor, a frame; the wanted thing stands in it.
    bay_x, bay_w = -0.55, 2.2
    shapes += [trim("bay_back", (bay_w, 0.06, 1.5), "warm_light", (bay_x, front - 0.02, 1.35)),
               trim("bay_floor", (bay_w + 0.2, 0.7, 0.12), "wood", (bay_x, front - 0.35, 0.55)),
               trim("bay_top", (bay_w + 0.3, 0.75, 0.12), "snow", (bay_x, front - 0.35, 2.15)),
               trim("bay_post_L", (0.1, 0.1, 1.6), "snow", (bay_x - bay_w / 2 - 0.05, front - 0.68, 1.35)),
               trim("bay_post_R", (0.1, 0.1, 1.6), "snow", (bay_x + bay_w / 2 + 0.05, front - 0.68, 1.35)),
               blob("bay_snow", (bay_w / 2 + 0.15, 0.38, 0.06), "snow", (bay_x, front - 0.35, 2.23), detail=1)]
    for make, (x, y, scale) in items:
        shapes += place(make(), scale, (bay_x + x, front - 0.35 + y, 0.61))
    shapes += awning(stripes[0], stripes[1], front, bay_x, bay_w + 0.4)
    # The sign over the door, with a small copy of the thing on it.
    door_x = 1.35
    shapes += [trim("sign", (0.95, 0.1, 0.55), "night_blue", (door_x, front - 0.1, 2.5)),
               trim("sign_rim", (1.05, 0.08, 0.65), "gold", (door_x, front - 0.05, 2.5))]
    shapes += fine(place(sign_item(), 0.32, (door_x, front - 0.25, 2.3)), up_to=1)
    shapes += [prism_roof("roof", SHOP_D, SHOP_W, 1.0, roof, (0, 0, SHOP_H), rotation=(0, 0, 90), overhang=0.3),
               prism_roof("roof_snow", SHOP_D, SHOP_W - 0.1, 1.0, "snow", (0, 0, SHOP_H + 0.18), rotation=(0, 0, 90),
                          overhang=0.25, thickness=0.1)]
    for side in (-1, 1):
        shapes.append(gable_wall(f"gable_{side}", SHOP_D, 0.2, 1.0, ("Wall", wall), (side * (SHOP_W / 2 - 0.1), 0, SHOP_H),
                                 rotation=(0, 0, 90)))
    shapes += chimney(-1.2, 0.6, SHOP_H + 0.3, height=1.0)
    if outside:
        shapes += outside(front)
    return shapes


def turned(shapes, degrees):
    for s in shapes:
        s.rotation_euler = (0, 0, math.radians(degrees))
        apply_transform(s)
    return shapes


def tree_stall(front):
    """Trees for sale leaning in a row before the shop, on a rack."""
    shapes = [trim("rack", (3.6, 0.1, 0.1), "wood", (0, front - 1.6, 0.9))]
    for i, x in enumerate((-1.5, -0.5, 0.5)):
        for s in props.fir(f"sale_tree{i}", 1.8 - 0.15 * i, 0.55, snowy=True):
            s.location = (x, front - 1.4, 0)
            shapes.append(s)
    return shapes


def shops():
    if not wanted("shops"):
        return
    reset_scene()
    bear_row = [(props.teddy_bear, (x, 0.0, 1.3)) for x in (-0.7, 0.0, 0.7)]
    kinds = {
        "BicycleShop": ("wall_blue", "santa_red", ("santa_red", "snow"),
                        [(lambda: turned(props.bicycle(), 90), (0, 0, 1.0))], lambda: turned(props.bicycle(), 90)),
        "TeddyShop": ("wall_rose", "roof_slate", ("gold", "snow"), bear_row, props.teddy_bear),
        "Bakery": ("wall_cream", "brick", ("wood", "snow"),
                   [(props.treats, (-0.5, 0, 1.3)), (props.treats, (0.5, 0, 1.1))], props.treats),
        "SweetShop": ("plaster", "deep_red", ("santa_red", "snow"),
                      [(props.candies, (x, 0, 1.4)) for x in (-0.5, 0.5)], props.candies),
        "GiftShop": ("wall_blue", "dark_pine", ("pine", "gold"),
                     [(props.gifts_pile, (-0.4, 0, 1.6)), (props.gifts_pile, (0.5, 0, 1.2))], props.gifts_pile),
        "TreeSeller": ("wood", "dark_pine", ("pine", "snow"),
                       [(props.christmas_tree, (0, 0, 1.0))], props.christmas_tree, tree_stall),
    }
    made = []
    for name, kind in kinds.items():
        made += nodes_with_lods(name, lambda: shop(*kind), SHOP_BUDGET, painted_on=True)
    export("shops", made)


def delivery():
    if not wanted("delivery"):
        return
    reset_scene()
    export("delivery", nodes_with_lods("DeliveryHouse", delivery_house, SHOP_BUDGET, painted_on=True))


if __name__ == "__main__":
    houses()
    delivery()
    shops()
