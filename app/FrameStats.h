#pragma once
// Wall-clock figures of a run for --stats: how long start-up took (from the start of the program to
// the start of the first frame), how long each frame took (the engine frame, with drawing and the
// swap in a window) and, where frames are drawn, the draw calls and triangles of each.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    // What drawing a frame cost the driver.
    struct Drawn {
        int drawCalls = 0;
        std::int64_t triangles = 0;
    };

    explicit FrameStats(Clock::time_point programStart) : programStart_(programStart) {}

    void frameBegins();
    void frameEnds(const std::optional<Drawn>& drawn = std::nullopt);

    // "stats: frames 120, game 2.000 s, wall 0.00412 s, 29126 frames per wall second, frame time
    // median 0.0213 ms, p99 0.0802 ms, 0.0 % over 16.7 ms, start-up 3.21 ms" (one line, no newline),
    // with ", draw calls median 42, triangles median 10500" before the start-up where frames were drawn.
    std::string summary(double gameSeconds) const;

    static constexpr double kSlowFrameMilliseconds = 16.7; // slower than this misses a 60 Hz display

private:
    double percentileMilliseconds(double fraction) const;
    double slowFramePercent() const;
    std::string drawnFigures() const;

    Clock::time_point programStart_;
    Clock::time_point firstFrame_{};
    Clock::time_point frameStart_{};
    Clock::time_point lastFrameEnd_{};
    std::vector<Clock::duration> frames_;
    std::vector<int> drawCalls_;
    std::vector<std::int64_t> triangles_;
};

} // namespace app
