#pragma once
// Draws the scene's mesh groups (SceneDrawList) with simple lit shading: a sun, a sky and ground
// ambient, and the ground fog of SceneLook, by depth along the view. One instanced draw per group;
// see-through groups are blended over the rest without writing depth. Needs a current OpenGL 3.3 context.

#include "internal/GlProgram.h"
#include "internal/SceneDrawList.h"
#include "platform/engine/Math.h"
#include "platform/render/DrawCounts.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // `eye` and `viewForward`: where the camera stands and looks, for the fog.
    void draw(const std::vector<MeshBatch>& batches, const glm::mat4& viewProjection, Vec3 eye,
              Vec3 viewForward, DrawCounts& counts);

private:
    struct GpuMesh {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
    };

    void upload(const std::string& name);
    void drawBatch(const MeshBatch& batch, DrawCounts& counts);

    GlProgram program_;
    unsigned instanceBuffer_ = 0;
    std::map<std::string, GpuMesh, std::less<>> meshes_;
};

} // namespace engine
