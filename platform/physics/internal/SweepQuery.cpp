/*
 * Keeps the nearest acceptable hit of a sweep, with its collider, point and normal. needsCollision
 * drops whole objects before their shapes are tested, and addSingleResult filters what Bullet then
 * reports.
 */
#include "internal/SweepQuery.h"

#include "internal/BulletMath.h"
#include "internal/ColliderProxy.h"

namespace engine {

bool SweepQuery::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.mayHit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar SweepQuery::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* hit = ColliderProxy::fromHit(*result.m_hitCollisionObject, child);
    // A body can pass needsCollision while the part hit here holds the start, so the collider is
    // checked again. Returning the old fraction leaves the sweep its full remaining length.
    if (!hit || result.m_hitFraction >= m_closestHitFraction || !filter_.counts(*hit)) {
        return m_closestHitFraction;
    }
    m_closestHitFraction = result.m_hitFraction;
    collider_ = hit;
    point_ = bullet::toGlm(result.m_hitPointLocal); // Bullet reports the sweep's point in world space
    const btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                           : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                 result.m_hitNormalLocal;
    normal_ = glm::normalize(bullet::toGlm(n));
    return m_closestHitFraction;
}

} // namespace engine
