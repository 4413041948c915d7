#pragma once
// The sun's shadow map: the depth of the shadow casters seen from the sun, over a square of the
// world around the part of the street in view (ShadowSquare), which the lit shaders compare against
// (Lighting).
//
// It is two depth pictures over the same square: one of the casters that stand still (the town),
// drawn again only when what stands in it changes, and the one the lit shaders read: each frame a
// copy of the first with the casters that move (Santa, the cart, people) drawn over it, so that a
// pixel makes one shadow look-up, not one for each picture (only where the moving casters were or
// are is the copy made again: ShadowRestore). When the square moves by whole texels the still
// picture is copied over by the move into the other picture, which becomes the still one, and only
// the strips newly covered are drawn (ShadowShift); where still casters come, go or change, only
// the texels they cover are drawn again (StillCasters). The square reaches far enough that the part of
// the street in view stays inside it however its step falls. Needs a current OpenGL 3.3 context.

#include "internal/Bounds.h"
#include "internal/ShadowRestore.h"
#include "internal/ShadowShift.h"
#include "internal/ShadowSquare.h"
#include "platform/engine/Math.h"

#include <array>
#include <optional>

namespace engine {

class ShadowMap {
public:
    static constexpr int kSize = ShadowSquare::kSize;

    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    void aim(Vec3 towardSun, Vec3 eye, Vec3 viewForward);
    const ShadowSquare& square() const { return square_; }
    const glm::mat4& sunViewProjection() const { return sunViewProjection_; }
    // World → shadow map coordinates, 0..1 on every axis.
    glm::mat4 textureMatrix() const;
    static float texel() { return 1.0f / static_cast<float>(kSize); }

    // The square the still casters' picture shows, none before it is first drawn.
    const std::optional<ShadowSquare>& stillSquare() const { return stillSquare_; }
    // Draws the still casters' picture whole from now on: cleared, for the square aimed at.
    void bindForStill();
    // Copies the still casters' picture over by `shift` to the square aimed at (when it has moved);
    // then each part to draw again (the strips it exposes, where casters have changed) is drawn after
    // bindForPart (the picture is drawn into only there, cleared first) and the scissor dropped with
    // partsDrawn.
    void shiftStill(const ShadowShift& shift);
    void bindForPart(const TexelArea& part);
    void partsDrawn();
    // Draws into the picture the lit shaders read from now on, which holds a copy of the still
    // casters' depth (draw those first) wherever `movingCasters` (the box around the moving
    // casters drawn next) may darken it.
    void bindForMoving(const Bounds& movingCasters);
    // The picture the lit shaders read, with every caster in it.
    void bindTexture(int unit) const;

private:
    struct Picture {
        unsigned texture = 0;
        unsigned framebuffer = 0;
    };
    static Picture makePicture();
    const Picture& still() const { return pictures_[still_]; }
    const Picture& read() const { return pictures_[1 - still_]; }

    std::array<Picture, 2> pictures_;
    std::size_t still_ = 0; // which picture holds the still casters
    ShadowRestore restore_;
    ShadowSquare square_;
    std::optional<ShadowSquare> stillSquare_;
    glm::mat4 sunViewProjection_{1.0f};
};

} // namespace engine
