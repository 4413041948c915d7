#include "internal/DetailChoice.h"

#include <algorithm>

namespace engine {

DetailChoice::DetailChoice(Vec3 eye, const glm::mat4& projection)
    : eye_(eye), focalScale_(projection[1][1]) {}

float DetailChoice::screenShare(const Bounds& world) const {
    return share(world, glm::length(world.max - world.min));
}

float DetailChoice::heightShare(const Bounds& world) const {
    return share(world, world.max.y - world.min.y);
}

float DetailChoice::share(const Bounds& world, float size) const {
    if (focalScale_ <= 0.0f || world.empty()) {
        return 1.0f;
    }
    const float radius = 0.5f * size;
    const float distance = glm::length(0.5f * (world.min + world.max) - eye_);
    // Seen from the frustum's centre: 2r / (2 d tan(fov / 2)), the projection's y scale being
    // 1 / tan(fov / 2).
    return distance <= radius ? 1.0f : radius * focalScale_ / distance;
}

int DetailChoice::simplerCount(float share, float factor) {
    return static_cast<int>(std::count_if(kSimplerBelow.begin(), kSimplerBelow.end(),
                                          [&](float threshold) { return share < threshold * factor; }));
}

int DetailChoice::level(float share, int previous, int levels, Motion motion) {
    const float sooner = motion == Motion::Unanimated ? kUnanimatedSooner : 1.0f;
    // Below a threshold it goes simpler at once; it comes back only above the raised threshold.
    const int chosen =
        std::clamp(previous, simplerCount(share, sooner), simplerCount(share, sooner * kFinerAbove));
    return std::min(chosen, levels - 1);
}

int DetailChoice::level(const Bounds& world, int previous, int levels, Motion motion) const {
    return levels <= 1 ? 0 : level(screenShare(world), previous, levels, motion);
}

} // namespace engine
