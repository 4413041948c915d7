#pragma once
// When each frame of the window may begin: never more than 60 a second, on a fixed grid of exact
// 1/60 s steps counted from a start (not from when the loop woke, which would add the time spent
// waking to every frame). A frame asked for late (the one before it took longer than its step) starts
// at once; if it is less than a step late the grid holds, and the frame after it begins on its own
// step, so that one slow frame among quick ones costs no frame over the second. One a whole step late
// or more (a hitch) starts the grid afresh rather than hurrying to make up for all it lost.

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
