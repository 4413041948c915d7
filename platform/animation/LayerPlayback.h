#pragma once
// One layer of an animator at play: its current state, the time spent in it, and the choice of the next
// state by the layer's transitions.
//
// Normalised time is the time in the state divided by its clip's length. A looping state's keeps growing
// (1.25 is a quarter into the second loop); a state that does not loop stops at 1 and holds its end.

#include "platform/animation/AnimatorController.h"

#include <span>

namespace engine {

class LayerPlayback {
public:
    explicit LayerPlayback(const AnimatorController::Layer& layer);

    const AnimatorController::State& state() const {
        return layer_->states[static_cast<std::size_t>(state_)];
    }
    float normalizedTime() const;

    void advance(float seconds) { timeInState_ += seconds; }

    // Takes at most one transition: the first whose conditions hold, from any state first (never into
    // the state already playing), then the current state's own, each list in file order. The triggers
    // its conditions test are consumed. Entering a state starts it from its beginning.
    void takeTransition(std::span<float> parameters);

private:
    bool holds(const AnimatorController::Transition& transition, std::span<const float> parameters) const;
    void fire(const AnimatorController::Transition& transition, std::span<float> parameters);

    const AnimatorController::Layer* layer_;
    int state_;
    double timeInState_ = 0.0;
};

} // namespace engine
