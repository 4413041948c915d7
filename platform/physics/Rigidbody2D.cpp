/*
 * Holds a 2D body's settings and hands them to a Box2D body through its proxy while it is in a
 * PhysicsWorld. Enabling joins that world and disabling leaves it. Changing a setting writes the
 * field, then refreshes the proxy if there is one. The two velocities are written to Box2D while
 * the proxy exists and to the fields otherwise.
 */
#include "platform/physics/Rigidbody2D.h"

#include "internal/Limited.h"
#include "internal/PlanarBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
using Positive = Limited<float, Limit::AboveZero>;
using Drag = Limited<float, Limit::AtLeastZero>;
} // namespace

void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& type) {
    type.property<Positive>("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass);
    type.property<Positive>("inertia", &Rigidbody2D::inertia, &Rigidbody2D::setInertia);
    type.property<Drag>("drag", &Rigidbody2D::drag, &Rigidbody2D::setDrag);
    type.property<Drag>("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::setAngularDrag);
    type.property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale);
    type.property("freezePosition", &Rigidbody2D::freezePosition, &Rigidbody2D::setFreezePosition);
    type.property("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::setAngularVelocity);
    type.property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::setVelocity);
}

// Defaulted here rather than in the header, where PlanarBody is only declared and the unique_ptr
// could not destroy it.
Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    // A body already out of the world has no proxy, so it does not leave a second time.
    if (world_ && proxy_) {
        world_->leave(*this);
    }
}

void Rigidbody2D::onEnable() {
    PhysicsWorld::of(*this).join(*this);
}

void Rigidbody2D::onDisable() {
    if (world_) {
        world_->leave(*this);
    }
}

void Rigidbody2D::refreshSettings() {
    if (proxy_) {
        proxy_->applySettings();
    }
}

void Rigidbody2D::setMass(float mass) {
    // Throws before the field changes, so a refused value leaves the body as it was.
    detail::requireWithin(mass, Limit::AboveZero, "a 2D body's mass");
    mass_ = mass;
    refreshSettings();
}

void Rigidbody2D::setInertia(float inertia) {
    detail::requireWithin(inertia, Limit::AboveZero, "a 2D body's inertia");
    inertia_ = inertia;
    refreshSettings();
}

void Rigidbody2D::setDrag(float drag) {
    detail::requireWithin(drag, Limit::AtLeastZero, "a 2D body's drag");
    drag_ = drag;
    refreshSettings();
}

void Rigidbody2D::setAngularDrag(float angularDrag) {
    detail::requireWithin(angularDrag, Limit::AtLeastZero, "a 2D body's angular drag");
    angularDrag_ = angularDrag;
    refreshSettings();
}

void Rigidbody2D::setGravityScale(float scale) {
    // Unlike mass and drag, this takes any value, zero and negative ones included.
    gravityScale_ = scale;
    refreshSettings();
}

void Rigidbody2D::setFreezePosition(bool frozen) {
    freezePosition_ = frozen;
    refreshSettings();
}

float Rigidbody2D::angularVelocity() const {
    // Box2D counts in radians while the field and callers use degrees: 180 degrees per second is
    // held there as about 3.1416 and reads back as 180.
    return proxy_ ? glm::degrees(proxy_->body().GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (proxy_) {
        proxy_->body().SetAngularVelocity(glm::radians(degreesPerSecond));
    } else {
        angularVelocity_ = degreesPerSecond;
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (!proxy_) {
        return velocity_;
    }
    const b2Vec2 v = proxy_->body().GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(const Vec2& velocity) {
    if (proxy_) {
        proxy_->body().SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    } else {
        velocity_ = velocity;
    }
}

} // namespace engine
