#pragma once
// Updates the animators at step 7 of the frame (after the routines, before onLateFrame): each active and
// enabled animator plays the frame's game time times its speed and hands over its root motion (see
// Animator.h). Animators sign in when enabled and out when disabled, so the module must be added to the
// engine before the first scene loads.

#include "platform/engine/Module.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace engine {

class Animator;

class AnimationModule : public Module {
public:
    void animate(Engine& engine, float deltaTime) override;

    void add(Animator& animator);
    void remove(Animator& animator);

private:
    std::vector<Ref<Animator>> animators_; // in the order they were enabled; null where removed
};

} // namespace engine
