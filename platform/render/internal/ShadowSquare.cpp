#include "internal/ShadowSquare.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

Vec3 ShadowSquare::focusFor(Vec3 eye, Vec3 viewForward) {
    Vec3 flat(viewForward.x, 0.0f, viewForward.z);
    const float length = glm::length(flat);
    flat = length > 1e-4f ? flat / length : Vec3(0.0f);
    const Vec3 ahead = eye + flat * (0.7f * kReach);
    return Vec3(ahead.x, 0.0f, ahead.z);
}

glm::mat4 ShadowSquare::turn() const {
    const Vec3 up = std::abs(towardSun.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
    return glm::lookAt(Vec3(0.0f), -towardSun, up);
}

ShadowSquare ShadowSquare::place(Vec3 towardSun, Vec3 eye, Vec3 viewForward, const ShadowSquare* before) {
    ShadowSquare square;
    square.towardSun = glm::normalize(towardSun);
    const Vec3 focus = Vec3(square.turn() * glm::vec4(focusFor(eye, viewForward), 1.0f));
    const glm::vec2 steps = glm::round(glm::vec2(focus) / (texelWorld() * kStepTexels));
    square.centre = glm::ivec2(steps) * kStepTexels;
    // The turned view's z grows toward the sun.
    const float along = focus.z / kAlongStep;
    const bool kept = before && before->towardSun == square.towardSun &&
                      std::abs(along - static_cast<float>(before->along)) <= kAlongKept;
    square.along = kept ? before->along : static_cast<int>(std::round(along));
    return square;
}

// The view looks down the rays from kSunDistance (and the along steps kept) above the range's middle;
// built from whole texels and steps, so that squares a whole number of texels apart see every point
// the same number of texels apart.
glm::mat4 ShadowSquare::sunViewProjection() const {
    const float above = kSunDistance + kAlongKept * kAlongStep;
    const Vec3 eye(glm::vec2(centre) * texelWorld(), static_cast<float>(along) * kAlongStep + above);
    const glm::mat4 view = glm::translate(glm::mat4(1.0f), -eye) * turn();
    const glm::mat4 projection = glm::ortho(-kReach, kReach, -kReach, kReach, 0.5f, 2.0f * above);
    return projection * view;
}

} // namespace engine
