#pragma once
// One layer of an animator at play: its current state, the time spent in it, and the choice of the next
// state by the layer's transitions.
//
// Normalised time is the time in the state divided by its clip's length. A looping state's keeps growing
// (1.25 is a quarter into the second loop); a state that does not loop stops at 1 and holds its end.
// A state's speed makes its time run that much faster.
//
// A state that shows no clip ("clip": null) shows nothing during a fade either, so the pose beneath
// shows through as the other state's weight falls or rises.
//
// A transition with a duration starts a cross-fade of the drawn pose: the state left keeps playing,
// its weight falling from 1 to 0 over the duration while the new state's rises. The state machine
// itself (current state, normalised time, root motion) switches at once. A transition during a fade
// fades out the pose as it is drawn at that moment: the state it leaves and the states still fading
// keep their shares of that pose, go on playing and fall to 0 together over the new duration, so
// the pose never jumps.

#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipPlay.h"

#include <span>
#include <vector>

namespace engine {

class LayerPlayback {
public:
    explicit LayerPlayback(const AnimatorController::Layer& layer);

    const AnimatorController::State& state() const {
        return layer_->states[static_cast<std::size_t>(state_)];
    }
    float normalizedTime() const;

    void advance(float seconds);

    // The current state's share of the drawn pose: 1 unless a cross-fade is under way.
    float fadeWeight() const;
    // The clips the layer shows now (see ClipPlay), given the animator's parameter values.
    void collectPlays(std::span<const float> parameters, std::vector<ClipPlay>& out) const;

    // Takes at most one transition: the first whose conditions hold, from any state first (never into
    // the state already playing), then the current state's own, each list in file order. The triggers
    // its conditions test are consumed. Entering a state starts it from its beginning.
    void takeTransition(std::span<float> parameters);

private:
    bool holds(const AnimatorController::Transition& transition, std::span<const float> parameters) const;
    void fire(const AnimatorController::Transition& transition, std::span<float> parameters);

    const AnimatorController::State& stateAt(int index) const {
        return layer_->states[static_cast<std::size_t>(index)];
    }
    void collectState(int state, double time, float weight, std::span<const float> parameters,
                      std::vector<ClipPlay>& out) const;

    // A state the drawn pose is fading out of: its time, and its share of the pose the fade began from.
    struct Leaving {
        int state;
        double time;
        float share;
    };
    // Fades interrupted again and again keep only the largest shares of the pose they leave.
    static constexpr std::size_t kMostLeaving = 4;

    void leaveCurrentState();

    const AnimatorController::Layer* layer_;
    int state_;
    double timeInState_ = 0.0;
    // What a cross-fade leaves (empty: none), and the fade's progress.
    std::vector<Leaving> leaving_;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
};

} // namespace engine
