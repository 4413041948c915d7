#include "app/FramePacer.h"

namespace app {

namespace {
// Step k lies k/60 s after the origin, to the nanosecond: a step rounded once would drift.
std::chrono::nanoseconds stepTime(std::int64_t step) {
    return std::chrono::nanoseconds(step * 1'000'000'000 / FramePacer::kFramesPerSecond);
}
} // namespace

FramePacer::Clock::time_point FramePacer::start(Clock::time_point now) {
    if (started_) {
        const Clock::time_point next = origin_ + stepTime(++step_);
        if (now <= next) {
            return next;
        }
        if (now < origin_ + stepTime(step_ + 1)) {
            return now;
        }
    }
    started_ = true;
    origin_ = now;
    step_ = 0;
    return now;
}

} // namespace app
