#pragma once
// The walk of scripted characters (the intro's Jack and mother, a level's child): straight toward a
// target by at most a given distance, landing exactly on it when closer, never turning.

#include "platform/engine/Math.h"

namespace engine {
class Transform;
}

class ScriptedWalk {
public:
    // Two positions this close (squared distance) count as the same point.
    static constexpr float kArrivedSquaredDistance = 1e-10f;

    // Moves `body` one step and says whether it has arrived. Arrival is judged on the step itself:
    // read back through a turned parent far from the origin, the position can be off by float
    // rounding enough never to count as there.
    static bool step(engine::Transform& body, const engine::Vec3& target, float maxDistance);
};
