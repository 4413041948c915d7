/*
 * Moves a transform one step toward a point and reports whether the computed step reached it.
 */
#include "internal/ScriptedWalk.h"

#include "platform/engine/Transform.h"

bool ScriptedWalk::step(engine::Transform& body, const engine::Vec3& target, float maxDistance) {
    const engine::Vec3 next = engine::math::moveTowards(body.position(), target, maxDistance);
    body.setPosition(next);
    // The limit corresponds to a distance of 0.00001.
    return engine::math::sqrMagnitude(target - next) < kArrivedSquaredDistance;
}
