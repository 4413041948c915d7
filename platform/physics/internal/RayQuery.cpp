/*
 * Keeps the nearest acceptable hit of a ray: needsCollision drops whole objects early, then
 * addSingleResult checks the collider behind each reported hit.
 */
#include "internal/RayQuery.h"

#include "internal/BulletMath.h"
#include "internal/ColliderProxy.h"

namespace engine {

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.mayHit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* hit = ColliderProxy::fromHit(*result.m_collisionObject, child);
    // A refused hit returns the fraction unchanged, so the ray is not cut short and a collider
    // behind it can still be found.
    if (!hit || result.m_hitFraction >= m_closestHitFraction || !filter_.counts(*hit)) {
        return m_closestHitFraction;
    }
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    collider_ = hit;
    // A normal in the object's frame is only turned, never moved, so the basis is enough.
    const btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                           : result.m_collisionObject->getWorldTransform().getBasis() *
                                                 result.m_hitNormalLocal;
    normal_ = glm::normalize(bullet::toGlm(n));
    return m_closestHitFraction;
}

} // namespace engine
