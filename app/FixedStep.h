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
    // The longest wait a script or a run may ask for: over eleven days of device time, far beyond
    // any test, and small enough that its frames never overflow a count. A longer one is a mistake.
    static constexpr double kLongestSeconds = 1'000'000.0;
    static constexpr std::int64_t kMostFrames = static_cast<std::int64_t>(kLongestSeconds) * kFramesPerSecond;

    // The frames it takes for at least `seconds` of device time to pass; the small allowance keeps
    // "wait 0.05" at 3 frames rather than 4 when the decimal does not land exactly.
    static std::int64_t framesFor(double seconds) {
        return static_cast<std::int64_t>(std::ceil(seconds * kFramesPerSecond - 1e-6));
    }
};

} // namespace app
