#pragma once
// How large a thing looks from the frame's camera, and which of a model's detail levels (ModelPose)
// that asks for. The choice goes by size on screen alone, never by the machine's speed, so a
// screenshot shows the same whatever the frame rate; a thing sitting at a threshold keeps its level
// until it is clearly past it, so that it does not flicker between two.

#include "internal/Bounds.h"
#include "platform/engine/Math.h"

#include <array>

namespace engine {

class DetailChoice {
public:
    // Shares of the screen's height below which the first and the second simpler version is drawn.
    static constexpr std::array<float, 2> kSimplerBelow{0.25f, 0.08f};
    // A thing goes back to a finer level only once it looks this much larger than the threshold.
    static constexpr float kFinerAbove = 1.15f;
    // Houses, shops and props (models without animators) are made so that their simpler versions
    // keep what a player sees (door wreaths, windows, snow) from nearer, so they take them at this
    // many times the shares. Characters and the cart show facets in theirs when taken sooner.
    static constexpr float kUnanimatedSooner = 1.6f;

    // Whether a model moves its own parts, which decides how soon it may go simpler.
    enum class Motion { Animated, Unanimated };

    // Everything at full detail (a preview in a canvas).
    DetailChoice() = default;
    // `projection`: the camera's (its y scale tells how much of the screen a size fills).
    DetailChoice(Vec3 eye, const glm::mat4& projection);

    // The diameter of the sphere around the box as a share of the screen's height (up to 1 or
    // more when the eye is inside it or very close).
    float screenShare(const Bounds& world) const;
    // A figure's height (of the box its rest pose fills, upright in the world) as a share of the
    // screen's height. A box around its poses would be larger than the figure looks, and would
    // grow and shrink with every step it takes.
    float heightShare(const Bounds& world) const;
    // The level to draw a thing at of which `levels` exist, seen at `share`, drawn at `previous`
    // the frame before.
    static int level(float share, int previous, int levels, Motion motion = Motion::Animated);
    int level(const Bounds& world, int previous, int levels, Motion motion = Motion::Animated) const;

private:
    // Something `size` across around the box's middle, as a share of the screen's height.
    float share(const Bounds& world, float size) const;
    // How many thresholds, each raised by `factor`, the share is below.
    static int simplerCount(float share, float factor);

    Vec3 eye_{0.0f};
    float focalScale_ = 0.0f; // 0: no camera, full detail
};

} // namespace engine
