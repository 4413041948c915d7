#include "internal/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Over this share of the budget the scale comes down; under the lower one it may rise. The gap
// between the two keeps a frame that just fits from raising it into one that does not.
constexpr double kLateShare = 0.9;
constexpr double kRoomyShare = 0.55;
constexpr float kRise = 0.05f;
// A drop aims at this share of the budget; the pixels drawn go with the square of the scale.
constexpr double kAimShare = 0.75;
constexpr float kSmallestDrop = 0.95f;
constexpr float kLargestDrop = 0.6f;
} // namespace

void RenderScale::frameTook(double seconds) {
    summed_ += seconds;
    ++counted_;
    ++framesSinceDrop_;
    if (counted_ == kFramesJudged) {
        judge(summed_ / counted_);
        summed_ = 0.0;
        counted_ = 0;
    }
}

void RenderScale::judge(double averageSeconds) {
    if (averageSeconds > kLateShare * kBudgetSeconds) {
        const auto drop = static_cast<float>(std::sqrt(kAimShare * kBudgetSeconds / averageSeconds));
        scale_ = std::max(kLowest, scale_ * std::clamp(drop, kLargestDrop, kSmallestDrop));
        framesSinceDrop_ = 0;
    } else if (averageSeconds < kRoomyShare * kBudgetSeconds && framesSinceDrop_ >= kCalmFramesToRise) {
        scale_ = std::min(kHighest, scale_ + kRise);
    }
}

} // namespace engine
