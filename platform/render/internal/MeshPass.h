#pragma once
// Draws the scene's mesh groups (SceneDrawList): first the shadow casters' depth into the sun's
// shadow map, then every group lit as the scene's look says (Lighting). One instanced draw per group
// and pass; see-through groups are blended over the rest without writing depth. Needs a current
// OpenGL 3.3 context.

#include "internal/GlProgram.h"
#include "internal/Lighting.h"
#include "internal/SceneDrawList.h"
#include "internal/ShadowMap.h"
#include "platform/engine/Math.h"
#include "platform/render/DrawCounts.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneLook;

struct MeshView {
    glm::mat4 viewProjection;
    Vec3 eye;
    Vec3 viewForward;
};

class MeshPass {
public:
    // The shaders' sources, without their version line (see GlProgram).
    static std::string vertexSource();
    static std::string fragmentSource();
    static std::string_view depthVertexSource();
    static std::string_view depthFragmentSource();

    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Leaves the window's framebuffer `target` bound, with its viewport `targetSize`.
    void draw(const std::vector<MeshBatch>& batches, const MeshView& view, const SceneLook& look,
              unsigned target, glm::ivec2 targetSize, DrawCounts& counts);

private:
    struct GpuMesh {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
    };

    void upload(const std::string& name);
    // Returns whether anything casts a shadow.
    bool drawShadows(const std::vector<MeshBatch>& batches, DrawCounts& counts);
    void drawBatch(const MeshBatch& batch, DrawCounts& counts);
    void drawInstances(const MeshBatch& batch, DrawCounts& counts);

    GlProgram program_;
    GlProgram depthProgram_;
    ShadowMap shadows_;
    unsigned instanceBuffer_ = 0;
    std::map<std::string, GpuMesh, std::less<>> meshes_;
};

} // namespace engine
