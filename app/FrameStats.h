#pragma once
// Wall-clock figures of a headless run for --stats: how long start-up took (from the start of the
// program to the start of the first frame) and how long each engine frame took.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameStats(Clock::time_point programStart) : programStart_(programStart) {}

    void frameBegins();
    void frameEnds();

    // "stats: frames 120, game 2.000 s, wall 0.00412 s, 29126 frames per wall second, frame time
    // median 0.0213 ms, p99 0.0802 ms, start-up 3.21 ms" (one line, no newline).
    std::string summary(double gameSeconds) const;

private:
    double percentileMilliseconds(double fraction) const;

    Clock::time_point programStart_;
    Clock::time_point firstFrame_{};
    Clock::time_point frameStart_{};
    Clock::time_point lastFrameEnd_{};
    std::vector<Clock::duration> frames_;
};

} // namespace app
