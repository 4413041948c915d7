#include "internal/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The shares of the 60 Hz step a frame's work may take. Frames are kept under half the step, not
// just inside it: the driver's threads finish a frame while the next is worked out, and on two
// cores the swap's waits and the system's own work then still fit, so the slow frames stay inside
// the step too. Over the late share the scale comes down; under the roomy one it may rise. The gap
// between the two is wider than what one rise adds (the pixels go with the square of the scale),
// so a frame that just fits does not raise it into one that does not.
constexpr double kLateShare = 0.48;
constexpr double kRoomyShare = 0.36;
constexpr float kRise = 0.05f;
// A drop aims at this share of the step.
constexpr double kAimShare = 0.4;
constexpr float kSmallestDrop = 0.95f;
constexpr float kLargestDrop = 0.6f;
} // namespace

void RenderScale::frameTook(double seconds) {
    summed_ += seconds;
    ++counted_;
    ++framesSinceDrop_;
    lateInARow_ = seconds > kBudgetSeconds ? lateInARow_ + 1 : 0;
    if (counted_ == kFramesJudged || lateInARow_ == kLateFramesJudgedAtOnce) {
        judge(summed_ / counted_);
        summed_ = 0.0;
        counted_ = 0;
        lateInARow_ = 0;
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
