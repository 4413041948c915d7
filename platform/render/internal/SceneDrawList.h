#pragma once
// What the scene asks to be drawn this frame: every enabled MeshRenderer on an active object, with
// its world matrix and colour, grouped so that each group is one instanced draw. Opaque groups come
// first, then see-through ones (colour alpha below 1), which are drawn blended over them; an alpha
// of 0 is not drawn at all.
//
// A transform with a negative determinant (a mirroring scale) turns its shape inside out, so its
// triangles wind the other way round: such instances get groups of their own. A mesh name the
// renderer does not know is drawn as a box and reported once in the log.

#include "platform/engine/Math.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

class Log;
class SceneManager;

struct MeshInstance {
    glm::mat4 model;
    glm::mat3 normalMatrix;
    Vec4 color;
    Vec3 emission; // the surface's own light, added after lighting
};

struct MeshBatch {
    std::string mesh; // one of BuiltinMeshes::kNames
    bool mirrored = false;
    bool transparent = false;
    bool castShadows = true;
    std::vector<MeshInstance> instances;
};

class SceneDrawList {
public:
    static constexpr const char* kFallbackMesh = "box";

    const std::vector<MeshBatch>& build(const SceneManager& scenes, Log& log);

private:
    std::string drawnMesh(const std::string& requested, const std::string& objectPath, Log& log);
    MeshBatch& batchFor(const MeshBatch& kind);

    std::vector<MeshBatch> batches_;
    std::set<std::string, std::less<>> reportedUnknown_;
};

} // namespace engine
