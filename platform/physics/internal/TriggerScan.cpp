/*
 * Collects the pairs one trigger forms with the colliders it overlaps. run asks the broadphase for
 * objects whose bounds meet the trigger's, and Bullet hands each to process. There mayPair rules
 * out objects by how they move, before overlaps does the dearer shape test. Pairs are appended to
 * the caller's vector, which must outlive the scan.
 */
#include "internal/TriggerScan.h"

#include "internal/BodyProxy.h"
#include "internal/ColliderProxy.h"
#include "internal/Participant.h"
#include "internal/ProxyKind.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine {

// standalone() is dereferenced, so the trigger must have a collision object of its own.
TriggerScan::TriggerScan(ColliderProxy& trigger, std::vector<TriggerPair>& found)
    : trigger_(trigger), triggerObject_(*trigger.standalone()), found_(found) {}

void TriggerScan::run(btBroadphaseInterface& broadphase) {
    btVector3 low, high;
    trigger_.shape().getAabb(triggerObject_.getWorldTransform(), low, high);
    broadphase.aabbTest(low, high, *this);
}

bool TriggerScan::process(const btBroadphaseProxy* proxy) {
    const auto& other = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!mayPair(other)) {
        return true;
    }
    if (static_cast<ProxyKind>(other.getUserIndex()) == ProxyKind::Body) {
        // Each part is tested alone and adds its own pair, so parts with the same owner can put
        // equal pairs into found_.
        for (ColliderProxy* part : static_cast<const BodyProxy*>(other.getUserPointer())->children()) {
            if (overlaps(*part)) {
                found_.push_back(TriggerPair::of(trigger_.owner(), part->owner()));
            }
        }
    } else if (auto* collider = static_cast<ColliderProxy*>(other.getUserPointer()); overlaps(*collider)) {
        found_.push_back(TriggerPair::of(trigger_.owner(), collider->owner()));
    }
    return true;
}

bool TriggerScan::mayPair(const btCollisionObject& other) const {
    // The trigger's own bounds meet themselves, so the broadphase can offer it too.
    if (&other == &triggerObject_) {
        return false;
    }
    const Participant self = Participant::of(trigger_);
    const Participant them = Participant::of(other);
    return (self.hasBody() || them.hasBody()) && !self.movesWith(them);
}

bool TriggerScan::overlaps(const ColliderProxy& other) const {
    // The distance between the shapes' cores, against their margins (a capsule's radius is its margin).
    const auto& a = static_cast<const btConvexShape&>(trigger_.shape());
    const auto& b = static_cast<const btConvexShape&>(other.shape());
    const btTransform placeA = trigger_.shapeWorldTransform();
    const btTransform placeB = other.shapeWorldTransform();
    btGjkEpaSolver2::sResults result;
    const bool apart =
        btGjkEpaSolver2::Distance(&a, placeA, &b, placeB, placeB.getOrigin() - placeA.getOrigin(), result);
    // Distance returns false when it finds no gap between the cores, which counts as overlap at
    // once. Otherwise the margins must close the gap: capsules of radius 0.5 and 0.3 overlap with
    // cores 0.7 apart, but not at exactly 0.8.
    return !apart || result.distance < a.getMargin() + b.getMargin();
}

} // namespace engine
