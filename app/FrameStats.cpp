/*
 * Keeps one duration per frame and turns the list into a single line of text. frameBegins must
 * come before its frameEnds, which subtracts the start stored by the other. startMeasuring empties
 * the lists but not the run's first start, so start-up time survives it. summary deals with the
 * empty list first, because the percentile helper reads an element and needs at least one.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {
double milliseconds(FrameStats::Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// Takes its own copy because nth_element reorders the values. An even count gives the upper of the
// two middle values: for 1, 2, 3, 4 the index is 2 and the result 3.
template <class T> T median(std::vector<T> values) {
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}
} // namespace

void FrameStats::frameBegins(Clock::time_point at) {
    frameStart_ = at;
    if (!firstFrame_) {
        firstFrame_ = at;
    }
    // An empty list means the run or a new measurement is just starting, so this frame becomes the
    // origin of the wall time.
    if (frames_.empty()) {
        firstMeasured_ = at;
    }
    lastFrameStart_ = at;
}

void FrameStats::frameEnds(const std::optional<Drawn>& drawn, Clock::time_point at) {
    lastFrameEnd_ = at;
    frames_.push_back(lastFrameEnd_ - frameStart_);
    if (drawn) {
        drawCalls_.push_back(drawn->drawCalls);
        triangles_.push_back(drawn->triangles);
    }
}

void FrameStats::startMeasuring() {
    frames_.clear();
    drawCalls_.clear();
    triangles_.clear();
}

double FrameStats::slowFramePercent() const {
    const auto slow = std::count_if(frames_.begin(), frames_.end(), [](Clock::duration frame) {
        return milliseconds(frame) > kSlowFrameMilliseconds;
    });
    return 100.0 * static_cast<double>(slow) / static_cast<double>(frames_.size());
}

std::string FrameStats::drawnFigures() const {
    if (drawCalls_.empty()) {
        return "";
    }
    char figures[96];
    std::snprintf(figures, sizeof figures, ", draw calls median %d, triangles median %lld",
                  median(drawCalls_), static_cast<long long>(median(triangles_)));
    return figures;
}

// Nearest rank: the smallest frame time that at least `fraction` of the frames do not exceed.
double FrameStats::percentileMilliseconds(double fraction) const {
    std::vector<Clock::duration> sorted = frames_;
    auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    // Rank counts from 1: for 120 frames and 0.99 it is ceil(118.8) = 119, so index 118, the
    // second slowest. The max keeps a rank of 0 from pointing before the first element.
    auto nth = sorted.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(rank, 1) - 1);
    std::nth_element(sorted.begin(), nth, sorted.end());
    return milliseconds(*nth);
}

std::string FrameStats::summary(double gameSeconds) const {
    char line[400];
    if (frames_.empty()) {
        std::snprintf(line, sizeof line, "stats: frames 0, game %.3f s, no frame ran", gameSeconds);
        return line;
    }
    const double wall = milliseconds(lastFrameEnd_ - firstMeasured_) / 1000.0;
    // Measured from start to start, so it holds one interval fewer than there are frames: 61
    // starts spread over one second give 60.
    const double starts = milliseconds(lastFrameStart_ - firstMeasured_) / 1000.0;
    // One frame alone: how many such frames would fit a second.
    const double perSecond = starts > 0.0 ? static_cast<double>(frames_.size() - 1) / starts
                             : wall > 0.0 ? 1.0 / wall
                                          : 0.0;
    std::snprintf(line, sizeof line,
                  "stats: frames %zu, game %.3f s, wall %.3g s, %.1f frames per wall second, frame time "
                  "median %.3g ms, p99 %.3g ms, %.1f %% over %.1f ms%s, start-up %.3g ms",
                  frames_.size(), gameSeconds, wall, perSecond, percentileMilliseconds(0.5),
                  percentileMilliseconds(0.99), slowFramePercent(), kSlowFrameMilliseconds,
                  drawnFigures().c_str(), milliseconds(*firstFrame_ - programStart_));
    return line;
}

} // namespace app
