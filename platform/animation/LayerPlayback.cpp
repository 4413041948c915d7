/*
 * Runs one layer as a state machine whose drawn pose can lag behind its current state. The current
 * state's clock is timeInState_, while leaving_ holds the states fading out; an empty leaving_
 * means no fade is running. advance() moves these clocks, takeTransition() picks a transition and
 * hands it to fire(), and collectPlays() turns the outcome into weighted clips without changing
 * the layer. The shares in leaving_ add up to about 1, so the weights of a whole fade do too.
 */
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

void LayerPlayback::advance(float seconds) {
    timeInState_ += seconds * state().speed;
    if (leaving_.empty()) {
        return;
    }
    for (Leaving& left : leaving_) {
        left.time += seconds * stateAt(left.state).speed;
    }
    // Fade time counts plain seconds, unscaled by any state's speed, so a state at speed 2 still
    // fades over the transition's full duration.
    fadeElapsed_ += seconds;
    if (fadeElapsed_ >= fadeDuration_) {
        leaving_.clear();
    }
}

float LayerPlayback::fadeWeight() const {
    // Only a transition with a duration above 0 fills leaving_, so this never divides by 0.
    return leaving_.empty() ? 1.0f : fadeElapsed_ / fadeDuration_;
}

void LayerPlayback::collectPlays(std::span<const float> parameters, std::vector<ClipPlay>& out) const {
    const float weight = fadeWeight();
    collectState(state_, timeInState_, weight, parameters, out);
    for (const Leaving& left : leaving_) {
        // With weight 0.2 and shares 0.75 and 0.25, the leaving states get 0.6 and 0.2, which
        // together with the current 0.2 make 1.
        collectState(left.state, left.time, (1.0f - weight) * left.share, parameters, out);
    }
}

void LayerPlayback::collectState(int index, double time, float weight, std::span<const float> parameters,
                                 std::vector<ClipPlay>& out) const {
    const AnimatorController::State& state = stateAt(index);
    if (!state.showsClip) {
        return;
    }
    if (!state.blend) {
        const bool named = !state.clip.empty();
        out.push_back({named ? std::string_view(state.clip) : std::string_view(state.name), time, false,
                       state.loop, weight, named});
        return;
    }
    const BlendTree& tree = *state.blend;
    const std::vector<float> weights = tree.weights(parameters[static_cast<std::size_t>(tree.parameter)]);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > 0.0f) {
            // A blend passes its time as a fraction of the state's length, where a single clip
            // passes seconds: 3 seconds into a length of 2 gives 1.5.
            out.push_back(
                {tree.points[i].clip, time / state.length, true, state.loop, weight * weights[i], true});
        }
    }
}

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
    // A looping state's time is not wrapped, so an exit time of 0.9 stays met in later loops. With
    // no conditions, all_of is true and the exit time alone decides.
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
    if (transition.duration > 0.0f) {
        // Must run before the fade clock and state_ change, since it reads the old state, its time
        // and its weight.
        leaveCurrentState();
        fadeElapsed_ = 0.0f;
        fadeDuration_ = transition.duration;
    } else {
        leaving_.clear();
    }
    state_ = transition.target;
    timeInState_ = 0.0;
}

// The pose drawn now becomes what the next fade leaves: the current state with its weight, and the
// states already fading with what is left of theirs.
void LayerPlayback::leaveCurrentState() {
    // Interrupting a fade from A to B at weight 0.25 leaves A with a share of 0.75 and B with
    // 0.25.
    const float current = fadeWeight();
    for (Leaving& left : leaving_) {
        left.share *= 1.0f - current;
    }
    if (current > 0.0f) {
        leaving_.push_back({state_, timeInState_, current});
    }
    if (leaving_.size() <= kMostLeaving) {
        return;
    }
    std::sort(leaving_.begin(), leaving_.end(),
              [](const Leaving& a, const Leaving& b) { return a.share > b.share; });
    leaving_.resize(kMostLeaving);
    float kept = 0.0f;
    for (const Leaving& left : leaving_) {
        kept += left.share;
    }
    // Dropping the smallest share leaves a sum below 1, so the rest are scaled up: with 0.1
    // dropped, 0.45 becomes 0.5.
    for (Leaving& left : leaving_) {
        left.share /= kept;
    }
}

} // namespace engine
