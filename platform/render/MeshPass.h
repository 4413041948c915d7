#pragma once
// Draws the scene's mesh groups (SceneDrawList) with simple lit shading: a sun, a sky and ground
// ambient, and the ground fog of SceneLook, by depth along the view. One instanced draw per group;
// see-through groups are blended over the rest without writing depth. Model primitives add their
// material (base colour and texture, emissive, alpha cut-off, double-sided) and, when skinned, their
// bone palette, blended on the graphics card. Needs a current OpenGL 3.3 context.

#include "platform/engine/Math.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMeshes.h"
#include "platform/render/ModelTextures.h"
#include "platform/render/SceneDrawList.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class MeshPass {
public:
    explicit MeshPass(Log& log);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // `eye` and `viewForward`: where the camera stands and looks, for the fog.
    void draw(const std::vector<MeshBatch>& batches, const glm::mat4& viewProjection, Vec3 eye,
              Vec3 viewForward);

private:
    void drawBatch(const MeshBatch& batch);
    void useMaterial(const MeshBatch& batch);
    bool bindTexture(const Model* model, int index, int unit);
    void useJoints(std::span<const glm::mat4> joints);

    GlProgram program_;
    unsigned instanceBuffer_ = 0;
    std::unique_ptr<GpuMeshes> meshes_;
    ModelTextures textures_;
    std::vector<float> jointRows_;
};

} // namespace engine
