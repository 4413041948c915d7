#pragma once
// Collects the closest hit of a sphere swept along a line, passing over colliders the sphere touches
// where it starts (the character's own capsule, the floor under its feet) and, when asked, trigger
// volumes. Internal to the physics folder.

#include "internal/QueryFilter.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

class ColliderProxy;

class SweepQuery : public btCollisionWorld::ConvexResultCallback {
public:
    SweepQuery(const Vec3& origin, float radius, TriggerQuery triggers)
        : filter_(origin, radius + kTouching, triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    ColliderProxy* collider() const { return collider_; }
    Vec3 point() const { return point_; }
    Vec3 normal() const { return normal_; }

private:
    // A sphere this close to a collider where it starts counts as touching it.
    static constexpr float kTouching = 1e-4f;

    QueryFilter filter_;
    ColliderProxy* collider_ = nullptr;
    Vec3 point_{0.0f};
    Vec3 normal_{0.0f};
};

} // namespace engine
