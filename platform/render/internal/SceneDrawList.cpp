#include "internal/SceneDrawList.h"

#include "internal/BuiltinMeshes.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <tuple>

namespace engine {

const std::vector<MeshBatch>& SceneDrawList::build(const SceneManager& scenes, Log& log) {
    batches_.clear();
    for (const MeshRenderer* renderer : scenes.findAll<MeshRenderer>()) {
        const Vec4 color = renderer->material.color;
        if (!renderer->enabled() || color.a <= 0.0f) {
            continue;
        }
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        const glm::mat3 linear(model);
        const bool mirrored = glm::determinant(linear) < 0.0f;
        const std::string mesh = drawnMesh(renderer->mesh, renderer->object().path(), log);
        batchFor(MeshBatch{mesh, mirrored, color.a < 1.0f, renderer->castShadows, {}})
            .instances.push_back(
                {model, glm::transpose(glm::inverse(linear)), color, renderer->material.emission});
    }
    std::stable_sort(batches_.begin(), batches_.end(), [](const MeshBatch& a, const MeshBatch& b) {
        return std::tie(a.transparent, a.mesh, a.mirrored, a.castShadows) <
               std::tie(b.transparent, b.mesh, b.mirrored, b.castShadows);
    });
    return batches_;
}

std::string SceneDrawList::drawnMesh(const std::string& requested, const std::string& objectPath, Log& log) {
    if (BuiltinMeshes::isBuiltin(requested)) {
        return requested;
    }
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

MeshBatch& SceneDrawList::batchFor(const MeshBatch& kind) {
    for (MeshBatch& batch : batches_) {
        if (batch.mesh == kind.mesh && batch.mirrored == kind.mirrored &&
            batch.transparent == kind.transparent && batch.castShadows == kind.castShadows) {
            return batch;
        }
    }
    return batches_.emplace_back(kind);
}

} // namespace engine
