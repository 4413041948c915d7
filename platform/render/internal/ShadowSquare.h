#pragma once
// Where the sun's shadow map lies: a square of the world seen straight down the sun's rays, a little
// ahead of the eye, and the depth range along the rays that its still casters' picture was drawn
// with. Its centre is snapped to whole steps of texels across the rays, so that moving the square
// moves every texel's place in the world by a whole number of texels (ShadowShift copies the still
// picture over by as many), and to much coarser steps along them, so that the depths the picture
// holds stay valid while the camera walks the street and change only every few dozen metres.

#include "platform/engine/Math.h"

namespace engine {

struct ShadowSquare {
    static constexpr int kSize = 1024;     // texels a side
    static constexpr float kReach = 28.0f; // half the side, in world units
    static constexpr int kStepTexels = 64; // the square moves across the rays in steps of this many texels
    static constexpr float kSunDistance = 80.0f; // how far up toward the sun casters are looked for
    // The depth range moves along the rays in steps of this many world units, and only once the focus
    // is more than kAlongKept steps from its middle (so that a camera standing on a step's edge does
    // not make it change back and forth); the range reaches that much further both ways, so that it
    // holds as much as it would centred on the focus.
    static constexpr float kAlongStep = 24.0f;
    static constexpr float kAlongKept = 0.75f;

    Vec3 towardSun{0.0f, 1.0f, 0.0f}; // of unit length
    // The centre across the rays, in texels from the world's origin as the sun's turned view sees it
    // (whole steps of kStepTexels).
    glm::ivec2 centre{0};
    int along = 0; // the depth range's middle along the rays, in steps of kAlongStep

    static float texelWorld() { return 2.0f * kReach / static_cast<float>(kSize); }
    // Where the square is centred for this eye and view: on the ground, a little ahead.
    static Vec3 focusFor(Vec3 eye, Vec3 viewForward);
    // `before` is where the square was (the frame before), if anywhere.
    static ShadowSquare place(Vec3 towardSun, Vec3 eye, Vec3 viewForward,
                              const ShadowSquare* before = nullptr);
    glm::mat4 sunViewProjection() const;

    bool operator==(const ShadowSquare&) const = default;

private:
    // The sun's view turned about the world's origin: x and y across the rays, z along them.
    glm::mat4 turn() const;
};

} // namespace engine
