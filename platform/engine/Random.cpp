#include "platform/engine/Random.h"

#include <cmath>

namespace engine {

float Random::range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    // Draw a 24-bit integer and map it onto the closed interval, so that both min and max occur.
    constexpr std::uint32_t steps = (1u << 24);
    std::uniform_int_distribution<std::uint32_t> dist(0, steps);
    float t = static_cast<float>(dist(generator_)) / static_cast<float>(steps);
    float value = min + (max - min) * t;
    return std::fmin(std::fmax(value, min), max);
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min + 1) {
        return min;
    }
    std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
    return dist(generator_);
}

} // namespace engine
