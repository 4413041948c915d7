/*
 * Turns the scene's mesh renderers into batches that can each be drawn as one instanced call. The
 * three public builds differ in which objects they keep and how they choose detail, and all run
 * through `buildKeeping`, which refills the one `batches_` list; a reference returned by an
 * earlier build therefore shows the newer result. Built-in meshes go straight to `batchFor`, while
 * models pass through `addModel`, `addModelAt` and `addInstance`. Only `build` follows motion, so
 * stillness and detail levels carry over from one such build to the next. Shapes of model parts
 * are cached by address, which relies on models staying unchanged.
 */
#include "internal/SceneDrawList.h"

#include "internal/BuiltinMeshes.h"
#include "internal/ClosedSurface.h"
#include "internal/FaceTexels.h"
#include "internal/MeshMerge.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/model/ModelRenderer.h"
#include "platform/ui/ModelPreview.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

// Normals need the inverse transpose to stay perpendicular to the surface under uneven scale: a
// scale of (2, 1, 1) multiplies a normal's x by 0.5, not by 2.
MeshInstance instanceAt(const glm::mat4& model, Vec4 color, Vec3 emission) {
    const glm::mat3 linear(model);
    return {model, glm::transpose(glm::inverse(linear)), color, emission};
}

// An odd number of negative scales mirrors, an even number is a plain rotation: (-1, 1, 1) has
// determinant -1, (-1, -1, 1) has 1.
bool isMirrored(const glm::mat4& model) {
    return glm::determinant(glm::mat3(model)) < 0.0f;
}

// The corners of `primitives` one after another, and their triangles.
struct Corners {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
};

Corners cornersOf(std::span<const Model::Primitive* const> primitives) {
    Corners corners;
    for (const Model::Primitive* primitive : primitives) {
        // Each primitive's indices count from its own first vertex, so they are shifted by the
        // corners already stored: after a primitive of 24 vertices, the next one's index 0 becomes
        // 24.
        const auto first = static_cast<std::uint32_t>(corners.positions.size());
        for (const Model::Vertex& vertex : primitive->vertices) {
            corners.positions.push_back(vertex.position);
        }
        for (std::uint32_t index : primitive->indices) {
            corners.indices.push_back(first + index);
        }
    }
    return corners;
}

// A skinned vertex is its joints' matrices blended by weights that add up to at most one, so it
// lies between the placement's origin and the boxes of the rest pose moved by each joint.
Bounds skinnedBounds(const Bounds& rest, const glm::mat4& placed, std::span<const glm::mat4> joints) {
    Bounds bounds;
    bounds.add(Vec3(placed[3]));
    for (const glm::mat4& joint : joints) {
        bounds.add(rest.transformed(placed * joint));
    }
    return bounds;
}

} // namespace

// Null for a built-in mesh, for a merged mesh (its `primitive` is unset) and for a primitive
// without a material, so callers have to test the result.
const Model::Material* MeshBatch::material() const {
    if (!model || !primitive || primitive->material < 0) {
        return nullptr;
    }
    return &model->materials[static_cast<std::size_t>(primitive->material)];
}

// The two lists run in parallel: the placement at an index belongs to the instance at that index,
// so both must grow together.
void MeshBatch::add(const MeshInstance& instance, const Placement& placement) {
    instances.push_back(instance);
    placements.push_back(placement);
}

const std::vector<MeshBatch>& SceneDrawList::build(const SceneManager& scenes, Log& log,
                                                   const DetailChoice& sizes) {
    std::vector<const Transform*> previewed;
    for (const Ref<ModelPreview>& preview : previews(scenes)) {
        if (preview && preview->model) {
            previewed.push_back(preview->model.get());
        }
    }
    // Raised before the renderers are visited, so that the entries touched in this build carry its
    // number and the clean-up below can tell them from the rest.
    ++builds_;
    tracking_ = true;
    const std::vector<MeshBatch>& built = buildKeeping(
        scenes, log,
        [&previewed](const Transform& transform) {
            return std::none_of(previewed.begin(), previewed.end(),
                                [&transform](const Transform* root) { return under(transform, *root); });
        },
        sizes);
    tracking_ = false;
    // A renderer that this build did not reach (removed, switched off, fully see-through) loses
    // its entry. If it comes back it starts afresh: counted as still, at detail level 0.
    std::erase_if(motion_, [this](const auto& entry) { return entry.second.seenInBuild != builds_; });
    return built;
}

// Looking through every object, the other levels' switched-off towns too, cost a third of a
// millisecond a frame: the previews found are kept until a component is made or a scene comes or
// goes (removed ones read null).
const std::vector<Ref<ModelPreview>>& SceneDrawList::previews(const SceneManager& scenes) {
    PreviewsFound found{scenes.componentsMade(), scenes.loadedScenes()};
    // Both are compared because either can change alone: a new component in the same scenes raises
    // the count, while unloading a scene changes just the list.
    if (!previewsFound_ || previewsFound_->componentsMade != found.componentsMade ||
        previewsFound_->scenes != found.scenes) {
        previews_.clear();
        for (ModelPreview* preview : scenes.findAll<ModelPreview>(true)) {
            previews_.emplace_back(preview);
        }
        previewsFound_ = std::move(found);
    }
    return previews_;
}

// Compares the renderer's place and pose with those of the last tracked build and updates the
// record, so it must run once per renderer and build; a second call would count an extra still
// frame.
bool SceneDrawList::stoodStill(const MeshRenderer& renderer, const glm::mat4& world,
                               std::span<const glm::mat4> pose) {
    if (!tracking_) {
        return false;
    }
    // What has not been seen moving counts as still from the first frame: a level's town is
    // drawn into the still casters' shadow at once, not drawn again as moving for a second.
    auto [at, added] =
        motion_.try_emplace(&renderer, Motion{world, {pose.begin(), pose.end()}, kStillFrames - 1, builds_});
    Motion& motion = at->second;
    if (!added) {
        // The form with four iterators also compares lengths, so a pose that gains or loses nodes
        // counts as moved. A plain mesh passes an empty pose and is judged by its matrix alone.
        const bool posed = std::equal(pose.begin(), pose.end(), motion.pose.begin(), motion.pose.end());
        motion.stillFrames = motion.world == world && posed ? motion.stillFrames + 1 : 0;
        motion.world = world;
        if (!posed) {
            motion.pose.assign(pose.begin(), pose.end());
        }
        motion.seenInBuild = builds_;
    }
    // With kStillFrames at 30, a new entry starts at 29 and passes at once. A move sets 0, and the
    // renderer passes again 29 unchanged builds later, the thirtieth at that place.
    return motion.stillFrames >= kStillFrames - 1;
}

// With `tracking_` off, nothing here counts as still, each model is drawn at level 0, and the
// motion records of the scene builds are left untouched.
const std::vector<MeshBatch>& SceneDrawList::buildUnder(const SceneManager& scenes, const Transform& root,
                                                        Log& log) {
    return buildKeeping(
        scenes, log, [&root](const Transform& transform) { return under(transform, root); }, DetailChoice{});
}

const std::vector<MeshBatch>& SceneDrawList::buildEveryDetail(const SceneManager& scenes, Log& log) {
    // The flag reaches `addModel` through the member and must be cleared again, or the following
    // scene builds would add every level of each model on top of one another.
    everyDetail_ = true;
    const std::vector<MeshBatch>& built = buildKeeping(
        scenes, log, [](const Transform&) { return true; }, DetailChoice{});
    everyDetail_ = false;
    return built;
}

// Climbs from the transform through its parents; `root` counts as being under itself, so a mesh on
// the root object is included.
bool SceneDrawList::under(const Transform& transform, const Transform& root) {
    for (const Transform* at = &transform; at; at = at->parent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

// `keep` decides by transform which renderers take part. A ModelRenderer is also a MeshRenderer,
// so one search finds both kinds and the cast below tells them apart.
template <class Keep>
const std::vector<MeshBatch>& SceneDrawList::buildKeeping(const SceneManager& scenes, Log& log, Keep keep,
                                                          const DetailChoice& sizes) {
    batches_.clear();
    for (MeshRenderer* renderer : scenes.findAll<MeshRenderer>()) {
        const Vec4 color = renderer->material.color;
        if (!renderer->enabled() || color.a <= 0.0f || !keep(renderer->transform())) {
            continue;
        }
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        if (auto* modelled = dynamic_cast<ModelRenderer*>(renderer)) {
            addModel(*modelled, model, sizes);
            continue;
        }
        const glm::mat3 linear(model);
        const bool mirrored = glm::determinant(linear) < 0.0f;
        // From here on the name is one the renderer can draw, which `builtinBounds` relies on; an
        // unknown name has become the fallback, so it shares a group with real boxes.
        const std::string mesh = drawnMesh(renderer->mesh, renderer->object().path(), log);
        batchFor(MeshBatch{mesh, mirrored, color.a < 1.0f, renderer->castShadows, {}, {}})
            .add({model, glm::transpose(glm::inverse(linear)), color, renderer->material.emission},
                 {builtinBounds(mesh).transformed(model), stoodStill(*renderer, model)});
    }
    // False sorts before true, so the opaque groups come first. Groups that differ only in
    // something outside this key, such as the tint key or joints, keep the order they were added
    // in.
    std::stable_sort(batches_.begin(), batches_.end(), [](const MeshBatch& a, const MeshBatch& b) {
        return std::tie(a.transparent, a.mesh, a.mergedMesh, a.primitive, a.mirrored, a.castShadows, a.lit) <
               std::tie(b.transparent, b.mesh, b.mergedMesh, b.primitive, b.mirrored, b.castShadows, b.lit);
    });
    return batches_;
}

// A shadow shows no bevels: it is cast from one level simpler than the model is drawn at, where
// there is one. An animated model whose animators leave its pose as it was (the cart standing,
// its wheels at rest) is as still as any other.
void SceneDrawList::addModel(ModelRenderer& renderer, const glm::mat4& world, const DetailChoice& sizes) {
    const ModelPose* pose = renderer.pose();
    if (!pose) {
        return;
    }
    if (everyDetail_) {
        for (int level = 0; level < pose->detailLevels(); ++level) {
            addModelAt(renderer, *pose, world, level, Passes::Both, false);
        }
        return;
    }
    // This has to come before `detailLevel`, which looks up the motion entry made here and falls
    // back to level 0 without one.
    const bool still = stoodStill(renderer, world, pose->matrices());
    const int drawn = detailLevel(renderer, *pose, world, sizes);
    // With three levels, a model drawn at 0 casts from 1, and one drawn at 2 also casts from 2. In
    // that last case a single set of instances serves both passes.
    const int cast = std::min(drawn + 1, pose->detailLevels() - 1);
    if (cast == drawn) {
        addModelAt(renderer, *pose, world, drawn, Passes::Both, still);
        return;
    }
    addModelAt(renderer, *pose, world, drawn, Passes::Lit, still);
    if (renderer.castShadows) {
        addModelAt(renderer, *pose, world, cast, Passes::Shadow, still);
    }
}

// Adds one level of a model. For each mesh node the joined plain primitives go in as one instance,
// then each remaining primitive as its own. `passes` sets the two flags: Lit turns shadow casting
// off and Shadow turns lighting off, so a model split over two levels is neither lit nor shadowed
// twice.
void SceneDrawList::addModelAt(const ModelRenderer& renderer, const ModelPose& pose, const glm::mat4& world,
                               int level, Passes passes, bool still) {
    const Model& model = pose.model();
    const Vec4 tint = renderer.material.color;
    const bool castShadows = renderer.castShadows && passes != Passes::Lit;
    const bool lit = passes != Passes::Shadow;
    for (int node : pose.meshNodes(level)) {
        const Model::Node& n = model.nodes[static_cast<std::size_t>(node)];
        const Model::Mesh& mesh = model.meshes[static_cast<std::size_t>(n.mesh)];
        // A skinned mesh is placed by its joints alone; its node's own place does not count.
        const auto placedFor = [&](bool skinned) { return skinned ? world : world * pose.matrix(node); };
        const Merged& plain = plainPrimitives(model, mesh);
        const std::vector<const Model::Primitive*>& merged = plain.primitives;
        if (!merged.empty()) {
            MeshBatch kind;
            kind.model = &model;
            kind.mergedMesh = &mesh;
            kind.tintKey = MeshMerge::tintKey(model, mesh, renderer.tinted);
            // A closed shape overrides the material's wish for two sides. The first primitive
            // answers for the whole merged group, here and for skinning below.
            kind.doubleSided = MeshMerge::doubleSided(model, *merged.front()) && !plain.shape.closed;
            kind.closed = plain.shape.closed;
            kind.castShadows = castShadows;
            kind.lit = lit;
            kind.transparent = tint.a < 1.0f;
            const bool skinned = merged.front()->skinned && n.skin >= 0;
            const glm::mat4 placed = placedFor(skinned);
            kind.mirrored = isMirrored(placed);
            if (skinned) {
                kind.joints = pose.joints(n.skin);
            }
            // The vertices choose between their own colour and this one.
            addInstance(kind, instanceAt(placed, tint, renderer.material.emission), plain.shape.bounds,
                        still);
        }
        for (const Model::Primitive& primitive : mesh.primitives) {
            // Matched by address, since the merged list points at the mesh's own primitives;
            // without this skip they would be drawn a second time.
            if (std::find(merged.begin(), merged.end(), &primitive) != merged.end()) {
                continue;
            }
            MeshBatch kind;
            kind.model = &model;
            kind.primitive = &primitive;
            kind.castShadows = castShadows;
            kind.lit = lit;
            const Shape& shape = primitiveShape(primitive);
            kind.doubleSided = MeshMerge::doubleSided(model, primitive) && !shape.closed;
            kind.closed = shape.closed;
            const Model::Material* material = kind.material();
            const bool textured =
                material && (material->baseColorTexture >= 0 || material->emissiveTexture >= 0);
            kind.texelReads = !textured                      ? TexelReads::None
                              : shape.sameTexelsOverEachFace ? TexelReads::PerCorner
                                                             : TexelReads::PerPixel;
            // An untinted primitive keeps its material's colour but still takes the renderer's
            // alpha, so the whole model fades together. For a tinted one the tint replaces the
            // base colour: a base of (0.8, 0, 0, 0.5) under a tint of (0, 0, 1, 1) gives an
            // instance colour of (0, 0, 1, 1) and a base of (1, 1, 1, 0.5).
            Vec4 color(1.0f, 1.0f, 1.0f, tint.a);
            kind.baseColor = material ? material->baseColor : Vec4(1.0f);
            if (material && renderer.isTinted(material->name)) {
                color = tint;
                kind.baseColor = Vec4(1.0f, 1.0f, 1.0f, kind.baseColor.a);
            }
            kind.transparent = color.a < 1.0f || (material && material->alphaMode == Model::AlphaMode::Blend);
            const bool skinned = primitive.skinned && n.skin >= 0;
            const glm::mat4 placed = placedFor(skinned);
            kind.mirrored = isMirrored(placed);
            if (skinned) {
                kind.joints = pose.joints(n.skin);
            }
            // Emission is stored per instance, so renderers that glow differently can still share
            // a group.
            const Vec3 emission = (material ? material->emissive : Vec3(0.0f)) + renderer.material.emission;
            addInstance(kind, instanceAt(placed, color, emission), shape.bounds, still);
        }
    }
}

int SceneDrawList::detailLevel(const ModelRenderer& renderer, const ModelPose& pose, const glm::mat4& world,
                               const DetailChoice& sizes) {
    const auto tracked = motion_.find(&renderer);
    // Untracked builds have no earlier level to go by and get the finest one, as do models with a
    // single level.
    if (pose.detailLevels() <= 1 || !tracking_ || tracked == motion_.end()) {
        return 0;
    }
    // Measured on the finest level, so that the size does not change with the level drawn. A
    // figure (a skinned model) goes by its rest pose's height, so that its level does not change
    // with its steps either.
    Bounds bounds;
    bool figure = false;
    for (int node : pose.meshNodes(0)) {
        const Placed placed = meshNodeBounds(pose, node, world);
        bounds.add(placed.bounds);
        figure = figure || placed.skinned;
    }
    // A reference into the motion entry: the level chosen last time goes into the choice, and the
    // new one is stored for the next build.
    int& detail = tracked->second.detail;
    const auto motion =
        renderer.animators.empty() ? DetailChoice::Motion::Unanimated : DetailChoice::Motion::Animated;
    const float share = figure ? sizes.heightShare(bounds) : sizes.screenShare(bounds);
    detail = DetailChoice::level(share, detail, pose.detailLevels(), motion);
    return detail;
}

// Joins the stored boxes of the node's primitives and moves the result into the world. Joints are
// left out on purpose of the sum, so a skinned mesh gives its rest box, not its current reach.
SceneDrawList::Placed SceneDrawList::meshNodeBounds(const ModelPose& pose, int node, const glm::mat4& world) {
    const Model& model = pose.model();
    const Model::Node& n = model.nodes[static_cast<std::size_t>(node)];
    const Model::Mesh& mesh = model.meshes[static_cast<std::size_t>(n.mesh)];
    Bounds local;
    for (const Model::Primitive& primitive : mesh.primitives) {
        local.add(primitiveShape(primitive).bounds);
    }
    const bool skinned = n.skin >= 0 && !mesh.primitives.empty() && mesh.primitives.front().skinned;
    return {local.transformed(skinned ? world : world * pose.matrix(node)), skinned};
}

// Worked out on first use and then looked up. The returned reference stays valid while other
// meshes are added, because a std::map does not move its elements.
const SceneDrawList::Merged& SceneDrawList::plainPrimitives(const Model& model, const Model::Mesh& mesh) {
    auto it = merged_.find(&mesh);
    if (it == merged_.end()) {
        Merged plain{MeshMerge::mergedPrimitives(model, mesh), {}};
        for (const Model::Primitive* primitive : plain.primitives) {
            plain.shape.bounds.add(primitiveShape(*primitive).bounds);
        }
        // Closedness is tested on the joined corners, since primitives that are open alone, such
        // as a shell and its lid, can close each other.
        const Corners corners = cornersOf(plain.primitives);
        plain.shape.closed = ClosedSurface::isClosed(corners.positions, corners.indices);
        it = merged_.emplace(&mesh, std::move(plain)).first;
    }
    return it->second;
}

// `mesh` must be a name that `drawnMesh` returned, because the shape made from it is used without
// testing the optional.
const Bounds& SceneDrawList::builtinBounds(const std::string& mesh) {
    auto it = builtinBounds_.find(mesh);
    if (it == builtinBounds_.end()) {
        Bounds bounds;
        const std::optional<MeshData> shape = BuiltinMeshes::make(mesh);
        for (const MeshVertex& vertex : shape->vertices) {
            bounds.add(vertex.position);
        }
        it = builtinBounds_.emplace(mesh, bounds).first;
    }
    return it->second;
}

// Both the merged and the separate path of `addModelAt` come through here, so a primitive's
// corners are gathered for its box and tests once, however many instances show it.
const SceneDrawList::Shape& SceneDrawList::primitiveShape(const Model::Primitive& primitive) {
    auto it = primitiveShapes_.find(&primitive);
    if (it == primitiveShapes_.end()) {
        const Model::Primitive* const alone[] = {&primitive};
        const Corners corners = cornersOf(alone);
        Shape shape;
        for (const Vec3& position : corners.positions) {
            shape.bounds.add(position);
        }
        shape.closed = ClosedSurface::isClosed(corners.positions, corners.indices);
        shape.sameTexelsOverEachFace = FaceTexels::sameOverEachFace(primitive.vertices, primitive.indices);
        it = primitiveShapes_.emplace(&primitive, shape).first;
    }
    return it->second;
}

// A skinned mesh is a group of its own; the rest join a group like them. `local` is the box around
// the mesh as stored (for a skinned one, its rest pose).
void SceneDrawList::addInstance(const MeshBatch& kind, const MeshInstance& instance, const Bounds& local,
                                bool still) {
    if (!kind.joints.empty()) {
        // The joint palette belongs to one pose, so the group cannot be shared. It is marked as
        // not still whatever the caller passed, so its shadow is not kept between frames.
        batches_.emplace_back(kind).add(instance, {skinnedBounds(local, instance.model, kind.joints), false});
        return;
    }
    batchFor(kind).add(instance, {local.transformed(instance.model), still});
}

std::string SceneDrawList::drawnMesh(const std::string& requested, const std::string& objectPath, Log& log) {
    if (BuiltinMeshes::isBuiltin(requested)) {
        return requested;
    }
    // `insert` reports true the first time a name is seen, so the warning comes once per unknown
    // name, naming the first object that asked for it.
    if (reportedUnknown_.insert(requested).second) {
        std::string known;
        for (std::string_view name : BuiltinMeshes::kNames) {
            known += (known.empty() ? "" : ", ") + std::string(name);
        }
        log.warning("MeshRenderer on \"" + objectPath + "\": no mesh named \"" + requested +
                    "\"; it is drawn as a box (the meshes there are: " + known + ")");
    }
    return kFallbackMesh;
}

// Finds the group that matches `kind` or appends one. The reference holds until the next group is
// added, as the vector may then move, so callers use it at once.
MeshBatch& SceneDrawList::batchFor(const MeshBatch& kind) {
    for (MeshBatch& batch : batches_) {
        // Skinned groups are passed over even when the rest matches. `closed`, `doubleSided` and
        // `texelReads` need no comparison, as they follow from the primitive or merged mesh.
        if (batch.mesh == kind.mesh && batch.primitive == kind.primitive &&
            batch.mergedMesh == kind.mergedMesh && batch.tintKey == kind.tintKey && batch.joints.empty() &&
            batch.baseColor == kind.baseColor && batch.mirrored == kind.mirrored &&
            batch.transparent == kind.transparent && batch.castShadows == kind.castShadows &&
            batch.lit == kind.lit) {
            return batch;
        }
    }
    return batches_.emplace_back(kind);
}

} // namespace engine
