/*
 * Registers the folder's one component type with the global type registry.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"

namespace engine {

void registerAnimationTypes() {
    TypeRegistry::global().add<Animator>();
}

} // namespace engine
