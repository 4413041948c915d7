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
    type.property<Positive>(
            "mass", [](const Rigidbody2D& r) { return Positive{r.mass()}; },
            [](Rigidbody2D& r, Positive v) { r.setMass(v.value); })
        .property<Positive>(
            "inertia", [](const Rigidbody2D& r) { return Positive{r.inertia()}; },
            [](Rigidbody2D& r, Positive v) { r.setInertia(v.value); })
        .property<Drag>(
            "drag", [](const Rigidbody2D& r) { return Drag{r.drag()}; },
            [](Rigidbody2D& r, Drag v) { r.setDrag(v.value); })
        .property<Drag>(
            "angularDrag", [](const Rigidbody2D& r) { return Drag{r.angularDrag()}; },
            [](Rigidbody2D& r, Drag v) { r.setAngularDrag(v.value); })
        .property<float>(
            "gravityScale", [](const Rigidbody2D& r) { return r.gravityScale(); },
            [](Rigidbody2D& r, float v) { r.setGravityScale(v); })
        .property<bool>(
            "freezePosition", [](const Rigidbody2D& r) { return r.freezePosition(); },
            [](Rigidbody2D& r, bool v) { r.setFreezePosition(v); })
        .property<float>(
            "angularVelocity", [](const Rigidbody2D& r) { return r.angularVelocity(); },
            [](Rigidbody2D& r, float v) { r.setAngularVelocity(v); })
        .property<Vec2>(
            "velocity", [](const Rigidbody2D& r) { return r.velocity(); },
            [](Rigidbody2D& r, Vec2 v) { r.setVelocity(v); });
}

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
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
    gravityScale_ = scale;
    refreshSettings();
}

void Rigidbody2D::setFreezePosition(bool frozen) {
    freezePosition_ = frozen;
    refreshSettings();
}

float Rigidbody2D::angularVelocity() const {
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
