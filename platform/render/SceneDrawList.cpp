/*
 * Gathers what the scene shows into batches, each holding the instances that can be drawn with the
 * same mesh and state. The build starts from an empty list, sends model renderers through addModel
 * and plain ones through batchFor, then sorts the result. Both paths append to batches_, which is
 * handed out by reference, so a list holds only until the next build.
 */
#include "platform/render/SceneDrawList.h"

#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneManager.h"
#include "platform/model/ModelRenderer.h"
#include "platform/render/BuiltinMeshes.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

// Normals take the inverse transpose, which keeps them square to the surface under uneven scale: a
// scale of (2, 1, 1) gives them (0.5, 1, 1).
MeshInstance instanceAt(const glm::mat4& model, Vec4 color) {
    const glm::mat3 linear(model);
    return {model, glm::transpose(glm::inverse(linear)), color};
}

// A negative determinant means an odd number of axes is flipped, which reverses the triangles'
// winding: scale (-1, 1, 1) gives -1 and is mirrored, (-1, -1, 1) gives 1 and is not.
bool isMirrored(const glm::mat4& model) {
    return glm::determinant(glm::mat3(model)) < 0.0f;
}

} // namespace

// Null for a built-in shape and for a primitive without a material, whose index is negative.
const Model::Material* MeshBatch::material() const {
    if (!model || !primitive || primitive->material < 0) {
        return nullptr;
    }
    return &model->materials[static_cast<std::size_t>(primitive->material)];
}

const std::vector<MeshBatch>& SceneDrawList::build(const SceneManager& scenes, Log& log) {
    batches_.clear();
    for (MeshRenderer* renderer : scenes.findAll<MeshRenderer>()) {
        const Vec4 color = renderer->material.color;
        // An alpha of zero hides a model whole, untinted materials included, since addModel gives
        // the tint's alpha to every part.
        if (!renderer->enabled() || color.a <= 0.0f) {
            continue;
        }
        if (auto* model = dynamic_cast<ModelRenderer*>(renderer)) {
            addModel(*model);
            continue;
        }
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        const std::string mesh = drawnMesh(renderer->mesh, renderer->object().path(), log);
        batchFor(mesh, isMirrored(model), color.a < 1.0f).instances.push_back(instanceAt(model, color));
    }
    // False sorts before true, so opaque batches come ahead of transparent ones. Batches with
    // equal keys, such as one skinned primitive in two poses, keep the order they were added in.
    std::stable_sort(batches_.begin(), batches_.end(), [](const MeshBatch& a, const MeshBatch& b) {
        return std::tie(a.transparent, a.mesh, a.primitive, a.mirrored) <
               std::tie(b.transparent, b.mesh, b.primitive, b.mirrored);
    });
    return batches_;
}

void SceneDrawList::addModel(ModelRenderer& renderer) {
    const ModelPose* pose = renderer.pose();
    if (!pose) {
        return;
    }
    const Model& model = pose->model();
    const glm::mat4 world = renderer.transform().localToWorldMatrix();
    const Vec4 tint = renderer.material.color;
    for (int node : pose->meshNodes()) {
        const Model::Node& n = model.nodes[static_cast<std::size_t>(node)];
        for (const Model::Primitive& primitive : model.meshes[static_cast<std::size_t>(n.mesh)].primitives) {
            const Model::Material* material =
                primitive.material >= 0 ? &model.materials[static_cast<std::size_t>(primitive.material)]
                                        : nullptr;
            // A tinted material takes the renderer's colour in place of its own but keeps its own
            // alpha. With material (0.2, 0.4, 0.6, 0.5) and tint (1, 0, 0, 0.8), the instance gets
            // (1, 0, 0, 0.8) and the base becomes (1, 1, 1, 0.5); untinted, the instance gets (1,
            // 1, 1, 0.8) and the base stays.
            const bool tinted = material && renderer.isTinted(material->name);
            Vec4 base = material ? material->baseColor : Vec4(1.0f);
            Vec4 color(1.0f, 1.0f, 1.0f, tint.a);
            if (tinted) {
                color = tint;
                base = Vec4(1.0f, 1.0f, 1.0f, base.a);
            }
            const bool transparent =
                color.a < 1.0f || (material && material->alphaMode == Model::AlphaMode::Blend);
            // A skinned mesh is placed by its joints alone; its node's own place does not count.
            const bool skinned = primitive.skinned && n.skin >= 0;
            const glm::mat4 placed = skinned ? world : world * pose->matrix(node);
            // Joints belong to the batch, not the instance, so each skinned primitive gets a batch
            // of its own, even when another object draws the same one.
            if (skinned) {
                MeshBatch& batch = batches_.emplace_back();
                batch.model = &model;
                batch.primitive = &primitive;
                batch.baseColor = base;
                batch.mirrored = isMirrored(placed);
                batch.transparent = transparent;
                batch.joints = pose->joints(n.skin);
                batch.instances.push_back(instanceAt(placed, color));
                continue;
            }
            primitiveBatch(model, primitive, base, isMirrored(placed), transparent)
                .instances.push_back(instanceAt(placed, color));
        }
    }
}

// Primitives match by address. The base colour is part of the key because it is held once per
// batch, and batches with joints are passed over. The reference lasts only until the next batch is
// added, which may move them all.
MeshBatch& SceneDrawList::primitiveBatch(const Model& model, const Model::Primitive& primitive,
                                         Vec4 baseColor, bool mirrored, bool transparent) {
    for (MeshBatch& batch : batches_) {
        if (batch.primitive == &primitive && batch.joints.empty() && batch.baseColor == baseColor &&
            batch.mirrored == mirrored && batch.transparent == transparent) {
            return batch;
        }
    }
    MeshBatch& batch = batches_.emplace_back();
    batch.model = &model;
    batch.primitive = &primitive;
    batch.baseColor = baseColor;
    batch.mirrored = mirrored;
    batch.transparent = transparent;
    return batch;
}

std::string SceneDrawList::drawnMesh(const std::string& requested, const std::string& objectPath, Log& log) {
    if (BuiltinMeshes::isBuiltin(requested)) {
        return requested;
    }
    // The insert succeeds only the first time a name is seen, so a wrong name is logged once, not
    // for every frame or object that uses it.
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

MeshBatch& SceneDrawList::batchFor(const std::string& mesh, bool mirrored, bool transparent) {
    for (MeshBatch& batch : batches_) {
        // Batches with a primitive belong to models and are passed over. Colour is no part of the
        // key, as each instance carries its own; only whether it is transparent counts.
        if (!batch.primitive && batch.mesh == mesh && batch.mirrored == mirrored &&
            batch.transparent == transparent) {
            return batch;
        }
    }
    MeshBatch& batch = batches_.emplace_back();
    batch.mesh = mesh;
    batch.mirrored = mirrored;
    batch.transparent = transparent;
    return batch;
}

} // namespace engine
