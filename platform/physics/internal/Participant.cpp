/*
 * Reduces a Bullet object or collider to its scene object and the object of the body carrying it,
 * then compares two such pairs by walking up the scene tree.
 */
#include "internal/Participant.h"

#include "internal/BodyProxy.h"
#include "internal/ColliderProxy.h"
#include "internal/ProxyKind.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

bool isSelfOrBelow(const SceneObject* object, const SceneObject& ancestor) {
    for (; object; object = object->parent()) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

Participant Participant::of(const btCollisionObject& object) {
    if (static_cast<ProxyKind>(object.getUserIndex()) == ProxyKind::Body) {
        const SceneObject& owner = static_cast<const BodyProxy*>(object.getUserPointer())->owner().object();
        return Participant(&owner, &owner);
    }
    return of(*static_cast<const ColliderProxy*>(object.getUserPointer()));
}

Participant Participant::of(const ColliderProxy& collider) {
    const BodyProxy* carrier = collider.carrier();
    return Participant(&collider.owner().object(), carrier ? &carrier->owner().object() : nullptr);
}

bool Participant::movesWith(const Participant& other) const {
    // Both directions are tested because either side may be the carrier: a sack below a cart is
    // found from the cart's body, whichever comes first. Two static colliders have no body and
    // give false.
    return (bodyObject_ && isSelfOrBelow(other.object_, *bodyObject_)) ||
           (other.bodyObject_ && isSelfOrBelow(object_, *other.bodyObject_));
}

} // namespace engine
