#include "platform/animation/LayerPlayback.h"

#include <algorithm>

namespace engine {

namespace {

bool conditionHolds(const AnimatorController::Condition& condition, float value) {
    switch (condition.comparison) {
    case AnimatorController::Comparison::Equals:
        return value == condition.threshold;
    case AnimatorController::Comparison::Greater:
        return value > condition.threshold;
    case AnimatorController::Comparison::Less:
        return value < condition.threshold;
    case AnimatorController::Comparison::IsSet:
        return value != 0.0f;
    }
    return false;
}

} // namespace

LayerPlayback::LayerPlayback(const AnimatorController::Layer& layer)
    : layer_(&layer), state_(layer.defaultState) {}

float LayerPlayback::normalizedTime() const {
    const double played = timeInState_ / state().length;
    return static_cast<float>(state().loop ? played : std::min(played, 1.0));
}

void LayerPlayback::takeTransition(std::span<float> parameters) {
    for (const auto& transition : layer_->fromAnyState) {
        if (transition.target != state_ && holds(transition, parameters)) {
            fire(transition, parameters);
            return;
        }
    }
    for (const auto& transition : state().transitions) {
        if (holds(transition, parameters)) {
            fire(transition, parameters);
            return;
        }
    }
}

bool LayerPlayback::holds(const AnimatorController::Transition& transition,
                          std::span<const float> parameters) const {
    if (transition.exitTime && normalizedTime() < *transition.exitTime) {
        return false;
    }
    return std::all_of(
        transition.conditions.begin(), transition.conditions.end(), [&](const auto& condition) {
            return conditionHolds(condition, parameters[static_cast<std::size_t>(condition.parameter)]);
        });
}

void LayerPlayback::fire(const AnimatorController::Transition& transition, std::span<float> parameters) {
    for (const auto& condition : transition.conditions) {
        if (condition.comparison == AnimatorController::Comparison::IsSet) {
            parameters[static_cast<std::size_t>(condition.parameter)] = 0.0f;
        }
    }
    state_ = transition.target;
    timeInState_ = 0.0;
}

} // namespace engine
