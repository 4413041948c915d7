/*
 * Steps the signed-in animators in the order of their sign-in, each one's update before its root
 * motion hand-over. A removal during the pass only empties an entry, so the indices stay valid;
 * empty entries are erased once the pass is over.
 */
#include "platform/animation/AnimationModule.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"

#include <algorithm>

namespace engine {

void AnimationModule::animate(Engine& engine, float deltaTime) {
    // Hand-over hooks may enable or disable animators: new ones wait for the next frame, removed ones
    // read null.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i].get();
        if (animator && animator->isActiveAndEnabled()) {
            engine.guarded(animator, "animate", [&] {
                animator->update(deltaTime);
                animator->deliverRootMotion();
            });
        }
    }
    std::erase_if(animators_, [](const Ref<Animator>& animator) { return !animator; });
}

// A second sign-in of the same animator is ignored, as a duplicate entry would update it twice a
// frame.
void AnimationModule::add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
        animators_.emplace_back(&animator);
    }
}

void AnimationModule::remove(Animator& animator) {
    for (auto& entry : animators_) {
        if (entry == &animator) {
            entry.reset();
        }
    }
}

} // namespace engine
