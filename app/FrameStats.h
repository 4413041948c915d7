#pragma once
// Wall-clock figures of a run for --stats: how long start-up took (from the start of the program to
// the start of the first frame), how long each frame took (the engine frame, with drawing and the
// swap in a window), how many frames began each second and, where frames are drawn, the draw calls
// and triangles of each. The figures cover the frames since measuring (re)started: all of the run
// unless a QA script said `measure`.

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

    void frameBegins(Clock::time_point at = Clock::now());
    void frameEnds(const std::optional<Drawn>& drawn = std::nullopt, Clock::time_point at = Clock::now());
    // The frames so far are forgotten; the figures cover the frames from the next one on.
    void startMeasuring();

    // "stats: frames 120, game 2.000 s, wall 0.00412 s, 29126.0 frames per wall second, frame time
    // median 0.0213 ms, p99 0.0802 ms, 0.0 % over 16.7 ms, start-up 3.21 ms" (one line, no newline),
    // with ", draw calls median 42, triangles median 10500" before the start-up where frames were drawn.
    // Wall time runs from the first measured frame's start to the last one's end; frames per wall
    // second are the frames that began after the first, over the time from its start to the last
    // one's (a window held at 60 Hz shows 60).
    std::string summary(double gameSeconds) const;

    static constexpr double kSlowFrameMilliseconds = 16.7; // slower than this misses a 60 Hz display

private:
    double percentileMilliseconds(double fraction) const;
    double slowFramePercent() const;
    std::string drawnFigures() const;

    Clock::time_point programStart_;
    std::optional<Clock::time_point> firstFrame_; // of the run, for the start-up time
    Clock::time_point firstMeasured_{};
    Clock::time_point lastFrameStart_{};
    Clock::time_point frameStart_{};
    Clock::time_point lastFrameEnd_{};
    std::vector<Clock::duration> frames_;
    std::vector<int> drawCalls_;
    std::vector<std::int64_t> triangles_;
};

} // namespace app
