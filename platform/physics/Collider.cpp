/*
 * Ties a collider component's life to the physics world: enabling joins it, disabling takes it
 * out, and setters have the shape rebuilt only while it is in.
 */
#include "platform/physics/Collider.h"

#include "internal/BodyProxy.h"
#include "internal/ColliderProxy.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
std::uint64_t g_collidersMade = 0;
} // namespace

Collider::Collider() : creationNumber_(++g_collidersMade) {}

Collider::~Collider() {
    if (world_ && proxy_) {
        // Unlike leave, forget sends no trigger exits, so no handler is given a collider that is
        // being destroyed.
        world_->forget(*this);
    }
}

void Collider::setTrigger(bool trigger) {
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        shapeChanged();
    }
}

void Collider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (world_ && proxy_) {
        world_->reshape(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return proxy_ && proxy_->carrier() ? &proxy_->carrier()->owner() : nullptr;
}

void Collider::onEnable() {
    PhysicsWorld::of(*this).join(*this);
}

void Collider::onDisable() {
    if (world_) {
        world_->leave(*this);
    }
}

} // namespace engine
