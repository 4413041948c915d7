#pragma once
// The sun's shadow map: the depth of the shadow casters seen from the sun, over a square of the
// world around the part of the street in view, which the lit shaders compare against (Lighting).
//
// It is two depth pictures over the same square: one of the casters that stand still (the town),
// drawn again only when the square moves or what stands in it changes, and the one the lit shaders
// read: each frame a copy of the first with the casters that move (Santa, the cart, people) drawn
// over it, so that a pixel makes one shadow look-up, not one for each picture (only where the
// moving casters were or are is the copy made again: ShadowRestore). The square
// is moved in steps of whole texels, large ones so that it stays put while the camera moves a
// little, and it reaches far enough that the part of the street in view stays inside it however the
// step falls. Needs a current OpenGL 3.3 context.

#include "internal/Bounds.h"
#include "internal/ShadowRestore.h"
#include "platform/engine/Math.h"

#include <array>

namespace engine {

class ShadowMap {
public:
    static constexpr int kSize = 1024;
    static constexpr float kReach = 28.0f;       // half the side of the square covered, in world units
    static constexpr int kStepTexels = 64;       // the square moves in steps of this many texels
    static constexpr float kSunDistance = 80.0f; // how far up toward the sun casters are looked for

    enum class Layer { Still, Moving };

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

    // Draws into one of the pictures from now on: the still casters' cleared, the other holding a
    // copy of the still casters' depth (draw the still ones first) wherever `movingCasters` (the
    // box around the moving casters drawn next) may darken it.
    void bindForDrawing(Layer layer, const Bounds& movingCasters = {});
    // The picture the lit shaders read, with every caster in it.
    void bindTexture(int unit) const;

    // Where the square is centred for this eye and view, and the sun's view of it (exposed for
    // tests of the aim).
    static Vec3 focusFor(Vec3 eye, Vec3 viewForward);
    static glm::mat4 sunViewProjectionFor(Vec3 towardSun, Vec3 eye, Vec3 viewForward);

private:
    struct Picture {
        unsigned texture = 0;
        unsigned framebuffer = 0;
    };
    static Picture makePicture();

    std::array<Picture, 2> pictures_;
    ShadowRestore restore_;
    glm::mat4 sunViewProjection_{1.0f};
};

} // namespace engine
