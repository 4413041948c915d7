#pragma once

namespace engine {

// Adds the animation folder's component types ("Animator") to the type registry.
void registerAnimationTypes();

} // namespace engine
