#pragma once
// Draws the scene's mesh groups (SceneDrawList): first the shadow casters' depth into the sun's
// shadow map, then every group lit as the scene's look says (Lighting). One instanced draw per group
// and pass, of the instances whose box meets what that pass sees (the camera's view, the sun's
// square); see-through groups are blended over the rest without writing depth. Model primitives add
// their material (base colour and texture, emissive texture, alpha cut-off, double-sided) and, when
// skinned, their bone palette, blended on the graphics card in both passes. Needs a current OpenGL
// 3.3 context.

#include "internal/Frustum.h"
#include "internal/GlProgram.h"
#include "internal/GpuMeshes.h"
#include "internal/Lighting.h"
#include "internal/ModelTextures.h"
#include "internal/SceneDrawList.h"
#include "internal/ShadowMap.h"
#include "internal/StillCasters.h"
#include "platform/engine/Math.h"
#include "platform/render/DrawCounts.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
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
    static std::string vertexSource(bool skinned, TexelReads reads);
    static std::string fragmentSource(bool alphaMask, TexelReads reads);
    static std::string depthVertexSource(bool skinned);
    static std::string_view depthFragmentSource();

    // The lit pass is handed to the driver in parts of about this many triangles (see draw).
    static constexpr std::int64_t kTrianglesPerPart = 2500;

    explicit MeshPass(Log& log);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    enum class Shadows { Cast, None };

    // Leaves the window's framebuffer `target` bound, with its viewport `targetSize`.
    void draw(const std::vector<MeshBatch>& batches, const MeshView& view, const SceneLook& look,
              unsigned target, glm::ivec2 targetSize, Shadows shadows, DrawCounts& counts);
    // Gets every group ready to draw: one instance of each, lit, into `target`, whose pixels the
    // caller keeps from being drawn (a scissor). Leaves `target` bound as draw does.
    void warmUp(const std::vector<MeshBatch>& batches, const MeshView& view, const SceneLook& look,
                unsigned target, glm::ivec2 targetSize);

private:
    enum class Motion { Any, Still, Moving };
    // Returns whether anything casts a shadow.
    bool drawShadows(const std::vector<MeshBatch>& batches, DrawCounts& counts);
    bool redrawInParts(const std::vector<MeshBatch>& batches, DrawCounts& counts);
    static bool castsShadow(const MeshBatch& batch);
    static void cullFacesAwayFromTheSun(const MeshBatch& batch);
    bool drawCasters(const std::vector<MeshBatch>& batches, const Frustum& seen, Motion motion,
                     DrawCounts& counts);
    static Bounds movingCasters(const std::vector<MeshBatch>& batches, const Frustum& sunSees);
    void gatherStill(const std::vector<MeshBatch>& batches, const Frustum& sunSees,
                     StillCasters& still) const;
    void beginLit(const MeshView& view, const SceneLook& look, const LightingFrame& frame, unsigned target,
                  glm::ivec2 targetSize);
    void endLit();
    static std::vector<const MeshBatch*> nearestFirst(const std::vector<MeshBatch>& batches, Vec3 eye);
    void sortNearestFirst(Vec3 eye);
    // Draws the instances gatherSeen kept, lit; returns the triangles drawn.
    std::int64_t drawBatch(const MeshBatch& batch, DrawCounts& counts);
    // Only the instances whose box meets `seen` and that move as asked; false when there are none.
    bool gatherSeen(const MeshBatch& batch, const Frustum& seen, Motion motion = Motion::Any);
    // The group's mesh on the card, uploaded the first time.
    const GpuMesh& meshFor(const MeshBatch& batch);
    std::int64_t drawInstances(const GpuMesh& mesh, DrawCounts& counts);
    void useMaterial(const MeshBatch& batch, const GlProgram& program);
    void bindTexture(const Model* model, int index, int unit);
    void useJoints(const GlProgram& program, std::span<const glm::mat4> joints);
    // Skinned or not, masked or not, and each of the four ways of reading texels.
    static constexpr std::size_t kLitPrograms = 16;
    std::array<const GlProgram*, kLitPrograms> litPrograms() const;
    void use(const GlProgram& program);

    GlProgram depthProgram_;
    GlProgram skinnedDepthProgram_;
    std::array<std::unique_ptr<GlProgram>, kLitPrograms> lit_;
    const GlProgram* current_ = nullptr;
    ShadowMap shadows_;
    StillCasters stillDrawn_; // what the still casters' picture shows
    StillCasters stillNow_;   // what stands still in the square this frame
    unsigned instanceBuffer_ = 0;
    unsigned white_ = 0; // what a material without a texture reads
    std::unique_ptr<GpuMeshes> meshes_;
    ModelPictures pictures_; // decoded once for the textures and the baked texels
    ModelTextures textures_;
    std::vector<float> jointRows_;
    std::vector<MeshInstance> seen_; // the instances of the group being drawn that are in view
};

} // namespace engine
