/*
 * Turns a parameter value into one weight per clip by linear interpolation.
 */
#include "platform/animation/BlendTree.h"

#include <algorithm>

namespace engine {

std::vector<float> BlendTree::weights(float value) const {
    std::vector<float> out(points.size(), 0.0f);
    if (points.empty()) {
        return out;
    }
    if (value <= points.front().at) {
        out.front() = 1.0f;
        return out;
    }
    if (value >= points.back().at) {
        out.back() = 1.0f;
        return out;
    }
    // The checks above leave a value strictly between the first and last point, so both neighbours
    // exist. With points at 0, 0.5 and 1, a value of 0.6 gives upper 2, t 0.2 and the weights 0,
    // 0.8, 0.2.
    const auto above = std::upper_bound(points.begin(), points.end(), value,
                                        [](float v, const Point& p) { return v < p.at; });
    const std::size_t upper = static_cast<std::size_t>(above - points.begin());
    const float low = points[upper - 1].at;
    const float high = points[upper].at;
    const float t = (value - low) / (high - low);
    out[upper - 1] = 1.0f - t;
    out[upper] = t;
    return out;
}

} // namespace engine
