"""The one palette and the shape vocabulary every model of the game is built from.

Everything is made of a few soft shapes: bevelled boxes, rounded cylinders, smooth blobs, cones and
rings. Each shape gets one material named after a palette colour, so the exported models share a
small set of named colours. Shapes are built with bmesh at an explicit resolution, which keeps the
triangle counts where the style guide wants them.
"""

import math
from contextlib import contextmanager

import bmesh
import bpy
from mathutils import Euler, Matrix, Vector
from mathutils.bvhtree import BVHTree

# The base palette (sRGB hex). Extra shades are kept to a minimum and live below the base ones.
PALETTE = {
    "snow": "#F4F7FB",
    "snow_shade": "#C9D6E8",
    "night_blue": "#1E2A4A",
    "sky": "#9EC5E8",
    "santa_red": "#D7263D",
    "deep_red": "#9E1B32",
    "pine": "#2E7D4F",
    "dark_pine": "#1B4D3E",
    "gold": "#F4B942",
    "warm_light": "#FFD58A",
    "wood": "#8B5A3C",
    "brick": "#B5543C",
    "skin_light": "#F2C6A0",
    "skin_mid": "#C68863",
    "skin_dark": "#8D5A3B",
    # Neutrals for eyes, boots and iron, and the wall tints of the houses.
    "charcoal": "#2B2630",
    "iron": "#4A4F5C",
    "dark_wood": "#5E3B28",
    "plaster": "#E8D9C0",
    "stone": "#9A9AA6",
    "wall_blue": "#7F9CC0",
    "wall_cream": "#EAD7A8",
    "wall_rose": "#C98A8A",
    "roof_slate": "#4B5870",
    "hair_brown": "#5A3A22",
    "hair_dark": "#2A1E18",
    # One bright colour per level's child; no house, roof or shop uses these.
    "child_orange": "#FF7A1A",
    "child_violet": "#8A4FD8",
    "child_teal": "#12B5A5",
    "child_pink": "#FF4F9A",
    "child_lime": "#8CCB2E",
    "child_cyan": "#1AA7EC",
}

# Colours that glow: lit windows, lamps and the delivery door's lantern.
GLOWING = {"warm_light"}


def linear(hex_colour):
    """sRGB hex to linear RGBA, as glTF and Blender's shader want it."""
    value = hex_colour.lstrip("#")
    channels = [int(value[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]

    def to_linear(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    return tuple(to_linear(c) for c in channels) + (1.0,)


# Every palette colour is one 4 x 4 block of a small picture; a shape's faces all map to the middle
# of their colour's block, so a whole model is drawn with one material (one draw) however many
# colours it has. Blocks of 4 texels keep the colours apart in the picture's smaller mipmaps too.
BLOCK = 4
BLOCKS_PER_ROW = 8
PICTURE = BLOCK * BLOCKS_PER_ROW


def _block(name):
    index = list(PALETTE).index(name)
    return index % BLOCKS_PER_ROW, index // BLOCKS_PER_ROW


def palette_uv(name):
    bx, by = _block(name)
    return ((bx * BLOCK + BLOCK / 2) / PICTURE, (by * BLOCK + BLOCK / 2) / PICTURE)


def _palette_picture(name, lit_only):
    picture = bpy.data.images.get(name)
    if picture is not None:
        return picture
    picture = bpy.data.images.new(name, PICTURE, PICTURE, alpha=False)
    pixels = [0.0] * (PICTURE * PICTURE * 4)
    for colour, hex_colour in PALETTE.items():
        value = hex_colour.lstrip("#")
        rgb = [int(value[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]
        if lit_only and colour not in GLOWING:
            rgb = [0.0, 0.0, 0.0]
        bx, by = _block(colour)
        for y in range(by * BLOCK, by * BLOCK + BLOCK):
            for x in range(bx * BLOCK, bx * BLOCK + BLOCK):
                i = (y * PICTURE + x) * 4
                pixels[i:i + 4] = rgb + [1.0]
    picture.pixels = pixels
    picture.pack()
    return picture


def _picture_node(tree, picture):
    node = tree.nodes.new("ShaderNodeTexImage")
    node.image = picture
    node.interpolation = 'Closest'
    return node


def palette_material():
    """The one material of every palette colour: the palette picture as its colour, and a second
    picture, black but for the glowing colours, as its emission."""
    existing = bpy.data.materials.get("palette")
    if existing is not None:
        return existing
    made = bpy.data.materials.new("palette")
    # Every shape is closed: the back faces never show, and the game need not draw them.
    made.use_backface_culling = True
    made.use_nodes = True
    tree = made.node_tree
    shader = tree.nodes["Principled BSDF"]
    shader.inputs["Roughness"].default_value = 0.8
    shader.inputs["Specular"].default_value = 0.2
    base = _picture_node(tree, _palette_picture("palette", lit_only=False))
    glow = _picture_node(tree, _palette_picture("palette_glow", lit_only=True))
    tree.links.new(base.outputs["Color"], shader.inputs["Base Color"])
    tree.links.new(glow.outputs["Color"], shader.inputs["Emission"])
    shader.inputs["Emission Strength"].default_value = 1.0
    return made


def material(colour):
    """The material for a palette colour, made once. `colour` is a palette name, or a pair
    (material name, palette name) for a material the game addresses by its own name (a costume's
    "Suit")."""
    name, palette_name = colour if isinstance(colour, tuple) else (colour, colour)
    existing = bpy.data.materials.get(name)
    if existing is not None:
        return existing
    if palette_name not in PALETTE:
        raise KeyError(f"'{palette_name}' is not a palette colour (art/lib/style.py)")
    made = bpy.data.materials.new(name)
    made.use_backface_culling = True
    made.use_nodes = True
    shader = made.node_tree.nodes["Principled BSDF"]
    colour = linear(PALETTE[palette_name])
    shader.inputs["Base Color"].default_value = colour
    shader.inputs["Roughness"].default_value = 0.8
    shader.inputs["Specular"].default_value = 0.2
    if palette_name in GLOWING:
        shader.inputs["Emission"].default_value = colour
        shader.inputs["Emission Strength"].default_value = 1.0
    return made


def reset_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)


# ---------------------------------------------------------------------------------------------
# Levels of detail. A model is built three times by the same function: in full (level 0), as
# `N.lod1` (level 1, for when it stands a quarter of the screen high or less) and as `N.lod2`
# (level 2, a few per cent of the screen: silhouette and colours). The shapes below lower their own
# resolution at each level; a model function asks `lod()` to leave out or flatten its small parts.

LOD_SUFFIXES = ("", ".lod1", ".lod2")
_level = [0]


@contextmanager
def level_of_detail(level):
    """Builds the shapes made inside the block at `level` (0, 1 or 2)."""
    _level.append(level)
    try:
        yield
    finally:
        _level.pop()


def lod():
    return _level[-1]


def per_level(full, middle, far):
    """The value for the level being built: how many lights, sweets or posts a model gets."""
    return (full, middle, far)[lod()]


def fine(shapes, up_to=0):
    """`shapes` only while building at `up_to` or finer: small parts that do not show from afar.
    Shapes left out are removed again."""
    if lod() <= up_to:
        return shapes
    for obj in shapes:
        mesh = obj.data
        bpy.data.objects.remove(obj)
        bpy.data.meshes.remove(mesh)
    return []


def _subdivisions(detail, lowest):
    """A smooth shape keeps its roundness at the middle level (one subdivision, twenty faces, shows
    its corners at a quarter of the screen); only the finest (320 faces) goes down to 80. From afar
    it is a plain icosahedron, unless it must stay round there (`lowest`)."""
    return max(min(detail, lowest), (detail, min(detail, 2), 1)[lod()])


def _sides(sides):
    """Fewer segments round a cylinder, cone or ring far away; six keep a round outline."""
    return sides if lod() == 0 else min(sides, max(6, round(sides * (0.7 if lod() == 1 else 0.45))))


# ---------------------------------------------------------------------------------------------
# Shapes. Each returns a new object holding one material; placement is (location, rotation in
# degrees, scale) applied to the mesh itself so that joined models keep clean transforms.


def _object_from_bmesh(bm, name, colour, smooth, location, rotation, auto_smooth=None):
    mesh = bpy.data.meshes.new(name)
    transform = Matrix.Translation(Vector(location)) @ Euler(
        [math.radians(a) for a in rotation]).to_matrix().to_4x4()
    bmesh.ops.transform(bm, matrix=transform, verts=bm.verts)
    for face in bm.faces:
        face.smooth = smooth
    bm.to_mesh(mesh)
    bm.free()
    if auto_smooth is not None:
        mesh.use_auto_smooth = True
        mesh.auto_smooth_angle = math.radians(auto_smooth)
    uv = mesh.uv_layers.new(name="UVMap")
    if isinstance(colour, tuple):
        # A material the game addresses by name (and may tint): a colour of its own.
        mesh.materials.append(material(colour))
    else:
        mesh.materials.append(palette_material())
        spot = palette_uv(colour)
        for loop in uv.data:
            loop.uv = spot
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    return obj


def box(name, size, colour, location=(0, 0, 0), rotation=(0, 0, 0), bevel=0.06, segments=2):
    """A box with rounded edges; flat faces stay flat, the bevels shade smooth."""
    if lod() >= 1:
        # Further away only a wide bevel still catches the light, and one segment shows it.
        bevel, segments = (bevel, 1) if lod() == 1 and bevel >= 0.04 else (0, 1)
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.scale(bm, vec=Vector(size), verts=bm.verts)
    width = min(bevel, min(size) * 0.45)
    if width > 0:
        bmesh.ops.bevel(bm, geom=list(bm.edges), offset=width, segments=segments, profile=0.5,
                        affect='EDGES', clamp_overlap=True)
    return _object_from_bmesh(bm, name, colour, True, location, rotation, auto_smooth=50)


def blob(name, radii, colour, location=(0, 0, 0), rotation=(0, 0, 0), detail=2, lowest=1):
    """A smooth rounded lump (an ellipsoid from a subdivided icosahedron). `lowest`: the fewest
    subdivisions it keeps at every level, for a small thing that is mostly seen from afar."""
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=_subdivisions(detail, lowest), radius=1.0)
    bmesh.ops.scale(bm, vec=Vector(radii), verts=bm.verts)
    return _object_from_bmesh(bm, name, colour, True, location, rotation)


def ball(name, radius, colour, location=(0, 0, 0), detail=2):
    return blob(name, (radius, radius, radius), colour, location, detail=detail)


def cylinder(name, radius, depth, colour, location=(0, 0, 0), rotation=(0, 0, 0), sides=12,
             bevel=0.03, top_radius=None, plain_ends=(), all_sides_up_to=0):
    """An upright cylinder (or frustum) along z with softened rims. `plain_ends` ("top",
    "bottom"): ends that sit inside another shape, where a rounded rim would never show.
    `all_sides_up_to`: the level up to which it keeps every side (a wide round wall, whose
    shading shows bands with fewer)."""
    bm = bmesh.new()
    top = radius if top_radius is None else top_radius
    sides = sides if lod() <= all_sides_up_to else _sides(sides)
    bevel = bevel if lod() == 0 else 0
    bmesh.ops.create_cone(bm, cap_ends=True, cap_tris=False, segments=sides, radius1=radius,
                          radius2=top, depth=depth)
    rounded = [z for z, end in ((-depth / 2, "bottom"), (depth / 2, "top")) if end not in plain_ends]
    rims = [e for e in bm.edges if any(all(abs(v.co.z - z) < 1e-5 for v in e.verts) for z in rounded)
            and not e.is_boundary and len(e.link_faces) == 2
            and abs(e.link_faces[0].normal.z - e.link_faces[1].normal.z) > 0.5]
    width = min(bevel, min(radius, top if top > 0 else radius, depth) * 0.4)
    if rims and width > 0:
        bmesh.ops.bevel(bm, geom=rims, offset=width, segments=2, profile=0.5, affect='EDGES',
                        clamp_overlap=True)
    return _object_from_bmesh(bm, name, colour, True, location, rotation, auto_smooth=50)


def cone(name, radius, depth, colour, location=(0, 0, 0), rotation=(0, 0, 0), sides=12, base=True):
    """A cone along z with its base at -depth/2; shade smooth. `base=False` leaves the base open,
    for a cone whose base is hidden inside another shape (snow on a roof or a tree's tier)."""
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=base, cap_tris=True, segments=_sides(sides), radius1=radius,
                          radius2=0.0, depth=depth)
    return _object_from_bmesh(bm, name, colour, True, location, rotation, auto_smooth=60)


def ring(name, radius, thickness, colour, location=(0, 0, 0), rotation=(0, 0, 0), sides=16,
         tube_sides=6, squash=1.0, arc=None, keep_outline=False):
    """A torus around z: fur trims, wreaths, tyres. `squash` flattens the tube along z; `arc`
    (start, end) in turns keeps only that part of the circle (a smile, a handle). `keep_outline`:
    a simpler level's tube, of fewer sides, is turned half a side and widened so that its flat
    sides stand where the finest tube's do, so that a trim still covers what it hides (a coat's hem
    over the trousers) instead of thinning to a diamond."""
    bm = bmesh.new()
    sides = _sides(sides)
    turn, widen = 0.0, 1.0
    if lod() > 0:
        tube_sides = max(3, tube_sides - 2 * lod())
        if keep_outline:
            turn, widen = math.pi / tube_sides, math.cos(math.pi / 6) / math.cos(math.pi / tube_sides)
    rows = []
    closed = arc is None
    start, end = (0.0, 1.0) if closed else arc
    count = sides if closed else sides + 1
    for i in range(count):
        a = 2 * math.pi * (start + (end - start) * i / sides)
        centre = Vector((math.cos(a) * radius, math.sin(a) * radius, 0))
        outward = Vector((math.cos(a), math.sin(a), 0))
        row = []
        for j in range(tube_sides):
            b = 2 * math.pi * j / tube_sides + turn
            offset = (outward * math.cos(b) * thickness + Vector((0, 0, math.sin(b) * thickness * squash))) * widen
            row.append(bm.verts.new(centre + offset))
        rows.append(row)
    for i in range(sides):
        nxt = (i + 1) % count
        for j in range(tube_sides):
            a, b = rows[i][j], rows[nxt][j]
            c, d = rows[nxt][(j + 1) % tube_sides], rows[i][(j + 1) % tube_sides]
            bm.faces.new((a, d, c, b))
    if not closed:
        bm.faces.new(rows[0])
        bm.faces.new(list(reversed(rows[-1])))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return _object_from_bmesh(bm, name, colour, True, location, rotation)


def prism_roof(name, width, depth, height, colour, location=(0, 0, 0), rotation=(0, 0, 0),
               overhang=0.25, thickness=0.18):
    """A gable roof: a thick inverted V across x (`width` wide at the wall top, rising `height` to
    the ridge), running `depth` along y plus the overhang at both ends."""
    half = width / 2
    slope = height / half
    a = half + overhang
    drop = slope * overhang
    lift = thickness * math.hypot(1, slope)
    profile = [(-a, -drop), (0, height), (a, -drop), (a, -drop + lift), (0, height + lift),
               (-a, -drop + lift)]
    length = depth / 2 + overhang
    bm = bmesh.new()
    near = [bm.verts.new((u, -length, z)) for u, z in profile]
    far = [bm.verts.new((u, length, z)) for u, z in profile]
    bm.faces.new(near)
    bm.faces.new(list(reversed(far)))
    for i in range(len(profile)):
        j = (i + 1) % len(profile)
        bm.faces.new((near[i], near[j], far[j], far[i]))
    bmesh.ops.triangulate(bm, faces=[f for f in bm.faces if len(f.verts) > 4])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    obj = _object_from_bmesh(bm, name, colour, False, (0, 0, 0), (0, 0, 0))
    obj.data.transform(Matrix.Translation(Vector(location)) @ Euler(
        [math.radians(r) for r in rotation]).to_matrix().to_4x4())
    return obj


def panel(name, width, height, colour, location=(0, 0, 0), rotation=(0, 0, 0)):
    """A flat rectangle facing -y (a window or door painted on a wall far away): two triangles."""
    bm = bmesh.new()
    w, h = width / 2, height / 2
    corners = [bm.verts.new(p) for p in ((-w, 0, -h), (w, 0, -h), (w, 0, h), (-w, 0, h))]
    bm.faces.new(corners)
    return _object_from_bmesh(bm, name, colour, False, location, rotation)


def flat_ring(name, radius, width, colour, location=(0, 0, 0), sides=6):
    """A flat ring facing -y (a wreath painted on a door far away): two triangles a side."""
    bm = bmesh.new()
    rows = []
    for i in range(sides):
        a = 2 * math.pi * i / sides
        rows.append([bm.verts.new((math.cos(a) * r, 0, math.sin(a) * r))
                     for r in (radius - width / 2, radius + width / 2)])
    for i in range(sides):
        (inner, outer), (next_inner, next_outer) = rows[i], rows[(i + 1) % sides]
        bm.faces.new((outer, next_outer, next_inner, inner))
    return _object_from_bmesh(bm, name, colour, False, location, (0, 0, 0))


def gable_wall(name, width, thickness, height, colour, location=(0, 0, 0), rotation=(0, 0, 0)):
    """The triangle of wall under a gable, extruded by `thickness` along y."""
    bm = bmesh.new()
    half_w, half_t = width / 2, thickness / 2
    front = [bm.verts.new((-half_w, -half_t, 0)), bm.verts.new((half_w, -half_t, 0)),
             bm.verts.new((0, -half_t, height))]
    back = [bm.verts.new((-half_w, half_t, 0)), bm.verts.new((half_w, half_t, 0)),
            bm.verts.new((0, half_t, height))]
    bm.faces.new(front)
    bm.faces.new(list(reversed(back)))
    for i in range(3):
        j = (i + 1) % 3
        bm.faces.new((front[i], back[i], back[j], front[j]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return _object_from_bmesh(bm, name, colour, False, location, rotation)


# ---------------------------------------------------------------------------------------------
# Assembling and exporting.


def apply_transform(obj):
    obj.data.transform(obj.matrix_basis)
    obj.matrix_basis = Matrix.Identity(4)


def join(objects, name):
    """Joins shapes into one object (one primitive per colour in the exported file)."""
    objects = [o for o in objects if o is not None]
    for obj in objects:
        apply_transform(obj)
    target = objects[0]
    if len(objects) > 1:
        with bpy.context.temp_override(active_object=target, selected_editable_objects=objects,
                                       selected_objects=objects):
            bpy.ops.object.join()
    target.name = name
    target.data.name = name
    _drop_marked_faces(target)
    return target


def mirror_x(obj, name=None):
    """A copy of a shape mirrored left to right."""
    copy = obj.copy()
    copy.data = obj.data.copy()
    copy.name = name or obj.name + "_mirror"
    bpy.context.scene.collection.objects.link(copy)
    copy.data.transform(Matrix.Scale(-1, 4, Vector((1, 0, 0))))
    copy.data.flip_normals()
    return copy


def triangle_count(obj):
    return sum(len(p.vertices) - 2 for p in obj.data.polygons)


def _solid(bm):
    """A closed surface wound outward: what lies inside it is out of sight."""
    return (len(bm.faces) > 0 and all(edge.is_manifold for edge in bm.edges)
            and bm.calc_volume(signed=True) > 0)


def _crossings(tree, point, direction):
    count, start = 0, point
    while True:
        location, _, _, _ = tree.ray_cast(start, direction)
        if location is None:
            return count
        count += 1
        start = location + direction * 1e-5


def _buried(tree, point):
    """Whether `point` lies deeper than BURIED_DEPTH inside the closed surface of `tree`: nearest
    to the inner side of the surface, and inside by the rays' count of crossings in two directions
    (which also holds for a shape with hollows, such as a ring)."""
    location, normal, _, distance = tree.find_nearest(point)
    if location is None or distance <= BURIED_DEPTH or (point - location).dot(normal) >= 0:
        return False
    return all(_crossings(tree, point, direction) % 2 == 1
               for direction in (Vector((0.31, 0.17, 0.93)), Vector((-0.8, 0.52, -0.29))))


BURIED_DEPTH = 0.002


BURIED = "buried"


def mark_buried_faces(objects, marked=lambda obj: True):
    """Marks the faces of each shape that lie wholly inside another closed shape of `objects`;
    `join` then leaves them out. The shapes must move together (one prop, or the parts on one
    bone): then nothing ever sees those faces, yet the renderer would shade every one of them.
    The shapes stay whole where they show, so the picture does not change; only the outline of
    what is left is no longer closed, and a closed outline lets the shadow pass skip its back
    faces: so it is for the finest level, which never casts the shadow, and for the lower levels
    only of what casts a small one, or in the parts that are open already (see nodes_with_lods).
    `marked`: which shapes may lose faces; the others stay whole but still hide what is in them."""
    meshes = {}
    for obj in objects:
        bm = bmesh.new()
        bm.from_mesh(obj.data)
        bm.transform(obj.matrix_basis)
        meshes[obj] = bm
    solids = {obj: BVHTree.FromBMesh(bm) for obj, bm in meshes.items() if _solid(bm)}
    for obj, bm in meshes.items():
        marks = obj.data.attributes.new(BURIED, 'BOOLEAN', 'FACE')
        if not marked(obj):
            bm.free()
            continue
        others = [tree for other, tree in solids.items() if other is not obj]

        def hidden(face):
            # Wholly inside one shape: corners inside two different ones may span a gap.
            points = [v.co for v in face.verts] + [face.calc_center_median()] + [
                (edge.verts[0].co + edge.verts[1].co) / 2 for edge in face.edges]
            return any(all(_buried(tree, point) for point in points) for tree in others)

        for face in bm.faces:
            marks.data[face.index].value = hidden(face)
        bm.free()


def mark_faces_underneath(objects, marked=lambda obj: True):
    """Marks the faces that lie on the model's ground (z = 0) facing down, as buried: only a
    camera under the ground could see them. For things that stand on the ground; `marked` as in
    mark_buried_faces, after which it runs."""
    for obj in objects:
        if obj.type != 'MESH' or not marked(obj):
            continue
        marks = obj.data.attributes.get(BURIED) or obj.data.attributes.new(BURIED, 'BOOLEAN', 'FACE')
        to_model = obj.matrix_basis
        for polygon in obj.data.polygons:
            corners = [to_model @ obj.data.vertices[i].co for i in polygon.vertices]
            normal = (to_model.to_3x3() @ polygon.normal).normalized()
            if normal.z < -0.99 and all(abs(c.z) <= BURIED_DEPTH for c in corners):
                marks.data[polygon.index].value = True


def _drop_marked_faces(obj):
    """Leaves out the faces `mark_buried_faces` marked; every other face corner keeps the shading
    normal it has now (a smooth corner's normal is the mean of the faces around it, and losing
    hidden faces must not change how the visible ones shade)."""
    mesh = obj.data
    marks = mesh.attributes.get(BURIED)
    if marks is None:
        return
    gone = {i for i, mark in enumerate(marks.data) if mark.value}
    mesh.attributes.remove(marks)
    if not gone:
        return
    mesh.calc_normals_split()
    normals = [mesh.loops[i].normal.copy() for polygon in mesh.polygons
               if polygon.index not in gone for i in polygon.loop_indices]
    bm = bmesh.new()
    bm.from_mesh(mesh)
    bm.faces.ensure_lookup_table()
    bmesh.ops.delete(bm, geom=[bm.faces[i] for i in sorted(gone)], context='FACES')
    bm.to_mesh(mesh)
    bm.free()
    mesh.use_auto_smooth = True
    mesh.normals_split_custom_set(normals)


def _tinted(obj):
    """Whether a shape wears a material of its own (a house's walls) rather than the palette."""
    return obj.data.materials[0].name != palette_material().name


def nodes_with_lods(name, make, limit, small_shadow=False, painted_on=False):
    """The node `name` from the shapes `make()` returns, and its lower details `name.lod1` and
    `name.lod2` made by the same function; each is counted against `limit`. `small_shadow`: the
    thing's shadow covers a few texels of the sun's map (a prop, a character), so drawing its
    back faces there costs less than its buried faces would: every level loses them, not only
    the finest (see mark_buried_faces). `painted_on`: a building, standing on the ground, whose
    lower levels paint details on as single panels (windows and doors), so their palette part is
    open anyway and casts from both faces whatever it holds: it loses its buried faces and the
    faces on the ground underneath too, while the tinted walls stay closed."""
    nodes = []
    for level, suffix in enumerate(LOD_SUFFIXES):
        with level_of_detail(level):
            shapes = make()
        if level == 0 or small_shadow:
            mark_buried_faces(shapes)
            if painted_on:
                mark_faces_underneath(shapes)
        elif painted_on:
            mark_buried_faces(shapes, marked=lambda obj: not _tinted(obj))
            mark_faces_underneath(shapes, marked=lambda obj: not _tinted(obj))
        report(name + suffix, shapes, limit)
        nodes.append(join(shapes, name + suffix))
    return nodes


def _visible_triangles(objects):
    """Triangles of the shapes, less the faces marked as buried (which `join` leaves out)."""
    count = 0
    for obj in objects:
        if obj.type != 'MESH':
            continue
        marks = obj.data.attributes.get(BURIED)
        count += sum(len(p.vertices) - 2 for p in obj.data.polygons
                     if marks is None or not marks.data[p.index].value)
    return count


def report(name, objects, limit):
    """Prints the model's triangle count (without buried faces) and fails the build when it is
    over its budget."""
    count = _visible_triangles(objects)
    print(f"model {name}: {count} triangles (budget {limit})")
    if count > limit:
        raise RuntimeError(f"model {name} has {count} triangles, over its budget of {limit}")
    return count
