/*
 * Keeps a 3D body's settings in its own fields and passes them to a Bullet body through a proxy,
 * which exists only while the body is in a PhysicsWorld. Enabling joins that world and disabling
 * leaves it. A setting made outside the world waits in its field. Velocities are written to one
 * place or the other: to Bullet when there is a proxy, otherwise to the fields. Forces and torques
 * need a dynamic body in the world and are dropped otherwise.
 */
#include "platform/physics/Rigidbody.h"

#include "internal/BodyProxy.h"
#include "internal/BulletMath.h"
#include "internal/Limited.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

using bullet::toBt;
using bullet::toGlm;

namespace {

using Mass = Limited<float, Limit::AboveZero>;
using Drag = Limited<float, Limit::AtLeastZero>;

// Force and Acceleration spread over the next step; Impulse and VelocityChange act at once. The
// mass-free modes are scaled by the mass here, so Bullet only ever sees forces and impulses.
bool actsAtOnce(ForceMode mode) {
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}
bool ignoresMass(ForceMode mode) {
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
}

} // namespace

void Rigidbody::describe(TypeBuilder<Rigidbody>& type) {
    type.property<Mass>("mass", &Rigidbody::mass, &Rigidbody::setMass);
    type.property<Drag>("drag", &Rigidbody::drag, &Rigidbody::setDrag);
    type.property<Drag>("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag);
    type.property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity);
    type.property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic);
    type.property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::setFreezeRotation);
    type.property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity);
    type.property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity);
}

// Defined here, where BodyProxy.h is included, because the unique_ptr member needs the complete
// type to destroy it.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_ && proxy_) {
        world_->leave(*this);
    }
}

void Rigidbody::onEnable() {
    PhysicsWorld::of(*this).join(*this);
}

void Rigidbody::onDisable() {
    if (world_) {
        world_->leave(*this);
    }
}

void Rigidbody::refreshSettings() {
    // A body with a proxy must also have world_ set, since it is used here unchecked.
    if (proxy_) {
        proxy_->applySettings(world_->gravity());
    }
}

void Rigidbody::setMass(float mass) {
    // Throws before anything is stored, so a refused mass leaves the field and the Bullet body as
    // they were.
    detail::requireWithin(mass, Limit::AboveZero, "a body's mass");
    mass_ = mass;
    refreshSettings();
}

void Rigidbody::setDrag(float drag) {
    detail::requireWithin(drag, Limit::AtLeastZero, "a body's drag");
    drag_ = drag;
    refreshSettings();
}

void Rigidbody::setAngularDrag(float angularDrag) {
    detail::requireWithin(angularDrag, Limit::AtLeastZero, "a body's angular drag");
    angularDrag_ = angularDrag;
    refreshSettings();
}

void Rigidbody::setUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    refreshSettings();
}

void Rigidbody::setFreezeRotation(AxisFlags frozen) {
    freezeRotation_ = frozen;
    refreshSettings();
}

void Rigidbody::setKinematic(bool kinematic) {
    // Setting the same value again must not reach the reset below, or a moving dynamic body would
    // stop dead.
    if (kinematic == isKinematic_) {
        return;
    }
    isKinematic_ = kinematic;
    if (proxy_) {
        world_->resettle(*this);
    }
    // Clears the fields and Bullet alike, so no motion from the kinematic time carries on, in the
    // world or out of it.
    if (!kinematic) {
        velocity_ = Vec3(0.0f);
        angularVelocity_ = Vec3(0.0f);
        if (proxy_) {
            proxy_->body().setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            proxy_->body().setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
    }
}

Vec3 Rigidbody::velocity() const {
    return proxy_ ? toGlm(proxy_->body().getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& velocity) {
    if (isKinematic_) {
        return;
    }
    if (proxy_) {
        proxy_->awake().setLinearVelocity(toBt(velocity));
    } else {
        velocity_ = velocity;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    return proxy_ ? toGlm(proxy_->body().getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& radiansPerSecond) {
    if (isKinematic_) {
        return;
    }
    if (proxy_) {
        // Bullet stores an angular velocity as given, so the factor is applied here: with a factor
        // of (1, 0, 1), a request for (2, 3, 4) becomes (2, 0, 4).
        proxy_->awake().setAngularVelocity(toBt(radiansPerSecond) * proxy_->body().getAngularFactor());
    } else {
        angularVelocity_ = radiansPerSecond;
    }
}

bool Rigidbody::pushable() const {
    return proxy_ && !isKinematic_;
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (!pushable()) {
        return;
    }
    // For a mass of 2, an Acceleration of 3 becomes a force of 6, which Bullet divides by the mass
    // to give 3 again.
    const btVector3 f = toBt(ignoresMass(mode) ? force * mass_ : force);
    if (actsAtOnce(mode)) {
        proxy_->awake().applyCentralImpulse(f);
    } else {
        proxy_->awake().applyCentralForce(f);
    }
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (!pushable()) {
        return;
    }
    const btVector3 f = toBt(ignoresMass(mode) ? force * mass_ : force);
    // Bullet takes the point relative to the centre of mass, still in world axes.
    const btVector3 arm = toBt(worldPoint - proxy_->worldCenterOfMass());
    if (actsAtOnce(mode)) {
        proxy_->awake().applyImpulse(f, arm);
    } else {
        proxy_->awake().applyForce(f, arm);
    }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    if (!pushable()) {
        return;
    }
    btRigidBody& body = proxy_->awake();
    btVector3 t = toBt(torque);
    if (ignoresMass(mode)) {
        // An angular acceleration (or change of turn) the same for any inertia: scale by the inertia.
        const btMatrix3x3& basis = body.getWorldTransform().getBasis();
        // The local inertia has one value per body axis, so the vector is turned into body axes
        // (the transpose undoes the rotation), scaled and turned back. With inertia (2, 1, 1) and
        // a quarter turn about z, (3, 0, 0) becomes (0, -3, 0) and returns as (3, 0, 0); scaling
        // in world axes would wrongly give 6.
        t = basis * (body.getLocalInertia() * (basis.transpose() * t));
    }
    if (actsAtOnce(mode)) {
        body.applyTorqueImpulse(t);
    } else {
        body.applyTorque(t);
    }
}

bool Rigidbody::isSleeping() const {
    // A body outside the world counts as not asleep.
    return proxy_ && !proxy_->body().isActive();
}

void Rigidbody::wakeUp() {
    if (pushable()) {
        proxy_->awake();
    }
}

Vec3 Rigidbody::worldCenterOfMass() const {
    return proxy_ ? proxy_->worldCenterOfMass() : transform().position();
}

} // namespace engine
