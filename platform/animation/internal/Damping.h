#pragma once
// Damped parameter writes. The value follows its target like a critically damped spring that settles
// in about `dampTime` seconds: smooth (its speed carries over from frame to frame, never jumping) and
// frame-rate independent, because each frame applies the spring's exact solution over that frame's
// time, so the result after a time T does not depend on how T was split into frames.

namespace engine {

// Moves `current` toward `target` over `deltaTime` seconds; `velocity` is the spring's speed, kept by
// the caller between calls. A dampTime of 0 or less lands on the target at once.
float dampTowards(float current, float target, float& velocity, float dampTime, float deltaTime);

} // namespace engine
