#pragma once
// When each frame of the window may begin: never more than 60 a second, on a fixed grid of exact
// 1/60 s steps counted from a start (not from when the loop woke, which would add the time spent
// waking to every frame). A frame that began late (the one before it took longer than its step) starts
// at once and the grid starts afresh from it, so the frame after it has a whole step again instead of
// what was left of one.

#include <chrono>
#include <cstdint>

namespace app {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::int64_t kFramesPerSecond = 60;

    // When the frame asked for at `now` begins: `now` itself, or the next step of the grid.
    Clock::time_point start(Clock::time_point now);
    // The next frame starts a new grid (after the game was in the background).
    void restart() { started_ = false; }

private:
    Clock::time_point origin_{};
    std::int64_t step_ = 0;
    bool started_ = false;
};

} // namespace app
