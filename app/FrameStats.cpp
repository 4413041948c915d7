#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {
double milliseconds(FrameStats::Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}
} // namespace

void FrameStats::frameBegins() {
    frameStart_ = Clock::now();
    if (frames_.empty()) {
        firstFrame_ = frameStart_;
    }
}

void FrameStats::frameEnds() {
    lastFrameEnd_ = Clock::now();
    frames_.push_back(lastFrameEnd_ - frameStart_);
}

// Nearest rank: the smallest frame time that at least `fraction` of the frames do not exceed.
double FrameStats::percentileMilliseconds(double fraction) const {
    std::vector<Clock::duration> sorted = frames_;
    auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    auto nth = sorted.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(rank, 1) - 1);
    std::nth_element(sorted.begin(), nth, sorted.end());
    return milliseconds(*nth);
}

std::string FrameStats::summary(double gameSeconds) const {
    char line[320];
    if (frames_.empty()) {
        std::snprintf(line, sizeof line, "stats: frames 0, game %.3f s, no frame ran", gameSeconds);
        return line;
    }
    const double wall = milliseconds(lastFrameEnd_ - firstFrame_) / 1000.0;
    const double perSecond = wall > 0.0 ? static_cast<double>(frames_.size()) / wall : 0.0;
    std::snprintf(line, sizeof line,
                  "stats: frames %zu, game %.3f s, wall %.3g s, %.0f frames per wall second, frame time "
                  "median %.3g ms, p99 %.3g ms, start-up %.3g ms",
                  frames_.size(), gameSeconds, wall, perSecond, percentileMilliseconds(0.5),
                  percentileMilliseconds(0.99), milliseconds(firstFrame_ - programStart_));
    return line;
}

} // namespace app
