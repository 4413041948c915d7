#pragma once
// Which colliders a query may report: not those it starts in (for a sphere: those it touches where
// it starts), and not triggers unless asked. The early test on a whole Bullet object spares the
// shape test for the commonest case of all, a character's query starting inside its own capsule.
// Internal to the physics folder.

#include "platform/physics/RaycastHit.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

class ColliderProxy;

class QueryFilter {
public:
    // `startReach`: how near the start a collider counts as holding it (0 for a ray; a sphere's radius).
    QueryFilter(const Vec3& origin, float startReach, TriggerQuery triggers)
        : origin_(origin), startReach_(startReach), triggers_(triggers) {}

    bool mayHit(const btCollisionObject& object) const;
    bool counts(const ColliderProxy& collider) const;

private:
    bool holdsStart(const ColliderProxy& collider) const;

    Vec3 origin_;
    float startReach_;
    TriggerQuery triggers_;
};

} // namespace engine
