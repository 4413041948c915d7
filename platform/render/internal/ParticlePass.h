#pragma once
// Draws the living particles of every enabled ParticleSystem on an active object as quads that face
// the camera, fogged as the meshes are, blended over the scene without writing depth (nearer meshes
// hide them). One instanced draw per sprite kind: "soft" round glows (snow, sparkles, smoke) and
// "square" flat pieces (confetti). What lies outside the view (much of the snow that falls around
// the camera) is left out before the driver shades its corners. Needs a current OpenGL 3.3 context.

#include "internal/GlProgram.h"
#include "platform/engine/Math.h"
#include "platform/render/DrawCounts.h"

#include <string_view>
#include <vector>

namespace engine {

class Frustum;
class SceneLook;
class SceneManager;
struct MeshView;

struct ParticleInstance {
    Vec3 center;
    float size;
    Vec4 color;
    float square; // 1 for a flat square, 0 for a round glow
};

class ParticlePass {
public:
    static std::string vertexSource();
    static std::string fragmentSource();

    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    // The particles to draw this frame that `seen` may show, grouped by sprite kind.
    static std::vector<std::vector<ParticleInstance>> gather(SceneManager& scenes, const Frustum& seen);

    void draw(SceneManager& scenes, const MeshView& view, const glm::mat4& cameraWorld, const SceneLook& look,
              DrawCounts& counts);

private:
    GlProgram program_;
    unsigned vertexArray_ = 0;
    unsigned cornerBuffer_ = 0;
    unsigned instanceBuffer_ = 0;
};

} // namespace engine
