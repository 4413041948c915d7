#pragma once
// A burst of filtered white noise: clicks, thuds, rumble and the shimmer of sleigh bells. The seed
// makes every burst the same on every run.

#include "internal/Envelope.h"

#include <cstdint>

namespace engine {

struct NoiseBurst {
    float gate = 0.02f; // seconds held before the release
    float amplitude = 0.3f;
    Envelope envelope;
    float lowCut = 0.0f;  // Hz below which the noise is thinned; 0 keeps the lows
    float highCut = 0.0f; // Hz above which it is thinned; 0 keeps the highs
    std::uint32_t seed = 1;

    float length() const { return gate + envelope.release; }
};

} // namespace engine
