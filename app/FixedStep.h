#pragma once
// Headless runs advance the device's time by a fixed 1/60 s a frame, whatever the wall clock does,
// so a run is the same for the same seed, clock and input.

#include <cmath>
#include <cstdint>

namespace app {

class FixedStep {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr int kFramesPerSecond = 60;

    // The frames it takes for at least `seconds` of device time to pass; the small allowance keeps
    // "wait 0.05" at 3 frames rather than 4 when the decimal does not land exactly.
    static std::int64_t framesFor(double seconds) {
        return static_cast<std::int64_t>(std::ceil(seconds * kFramesPerSecond - 1e-6));
    }
};

} // namespace app
