/*
 * Decides which colliders a query may report. mayHit tests a whole Bullet object early, and counts
 * judges one collider once a hit has named it; both rest on holdsStart.
 */
#include "internal/QueryFilter.h"

#include "internal/BodyProxy.h"
#include "internal/ColliderProxy.h"
#include "internal/ProxyKind.h"

#include <algorithm>

namespace engine {

bool QueryFilter::mayHit(const btCollisionObject& object) const {
    if (triggers_ == TriggerQuery::Ignore && !object.hasContactResponse()) {
        return false;
    }
    if (static_cast<ProxyKind>(object.getUserIndex()) == ProxyKind::Body) {
        const auto& parts = static_cast<const BodyProxy*>(object.getUserPointer())->children();
        // One part clear of the start keeps the whole body a candidate, and counts sorts out its
        // parts later. A body without parts is skipped, since all_of is true for none.
        return !std::all_of(parts.begin(), parts.end(),
                            [this](const ColliderProxy* c) { return holdsStart(*c); });
    }
    return !holdsStart(*static_cast<const ColliderProxy*>(object.getUserPointer()));
}

bool QueryFilter::counts(const ColliderProxy& collider) const {
    return (triggers_ == TriggerQuery::Hit || !collider.trigger()) && !holdsStart(collider);
}

bool QueryFilter::holdsStart(const ColliderProxy& collider) const {
    return collider.distanceOutside(origin_) <= startReach_;
}

} // namespace engine
