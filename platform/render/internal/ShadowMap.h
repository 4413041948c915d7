#pragma once
// The sun's shadow map: the depth of every shadow caster seen from the sun, over a square of the
// world around the part of the street in view, which the lit shaders compare against (Lighting).
// The square is moved in whole texels, so that edges do not crawl as the camera moves. Needs a
// current OpenGL 3.3 context.

#include "platform/engine/Math.h"

namespace engine {

class ShadowMap {
public:
    static constexpr int kSize = 1024;
    static constexpr float kReach = 26.0f;       // half the side of the square covered, in world units
    static constexpr float kSunDistance = 80.0f; // how far up toward the sun casters are looked for

    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Centres the square a little ahead of the eye, on the ground.
    void aim(Vec3 towardSun, Vec3 eye, Vec3 viewForward);
    const glm::mat4& sunViewProjection() const { return sunViewProjection_; }
    // World → shadow map coordinates, 0..1 on every axis.
    glm::mat4 textureMatrix() const;
    static float texel() { return 1.0f / static_cast<float>(kSize); }

    // Draws into the map from now on, cleared.
    void bindForDrawing() const;
    void bindTexture(int unit) const;

    // Where the square is centred for this eye and view, and the sun's view of it (exposed for
    // tests of the aim).
    static Vec3 focusFor(Vec3 eye, Vec3 viewForward);
    static glm::mat4 sunViewProjectionFor(Vec3 towardSun, Vec3 eye, Vec3 viewForward);

private:
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    glm::mat4 sunViewProjection_{1.0f};
};

} // namespace engine
