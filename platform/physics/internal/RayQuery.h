#pragma once
// Collects the closest hit of a ray, passing over colliders the ray starts inside and, when asked,
// trigger volumes. Internal to the physics folder.

#include "internal/QueryFilter.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

class ColliderProxy;

class RayQuery : public btCollisionWorld::RayResultCallback {
public:
    RayQuery(const Vec3& origin, TriggerQuery triggers) : filter_(origin, 0.0f, triggers) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    ColliderProxy* collider() const { return collider_; }
    Vec3 normal() const { return normal_; }

private:
    QueryFilter filter_;
    ColliderProxy* collider_ = nullptr;
    Vec3 normal_{0.0f};
};

} // namespace engine
