/*
 * Splits an object's rotation into a turn about z, which Box2D simulates, and a remaining tilt,
 * which is kept aside. followTransform makes the split and writeTransform joins the parts again.
 */
#include "internal/PlanarBody.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

namespace engine {

namespace {

constexpr Vec3 kTurnAxis{0.0f, 0.0f, 1.0f};

float turnAboutZ(const Quat& rotation) {
    const Vec3 x = rotation * math::kRight;
    return std::atan2(x.y, x.x);
}

Quat rotationAboutZ(float radians) {
    return math::angleAxis(glm::degrees(radians), kTurnAxis);
}

} // namespace

PlanarBody::PlanarBody(Rigidbody2D& owner, b2Body& body)
    : owner_(owner), transform_(owner.transform()), body_(body) {}

void PlanarBody::applySettings() {
    const Rigidbody2D& rb = owner_;
    b2MassData mass;
    mass.mass = rb.mass();
    mass.center.SetZero();
    mass.I = rb.inertia();
    body_.SetMassData(&mass);
    body_.SetLinearDamping(rb.drag());
    body_.SetAngularDamping(rb.angularDrag());
    body_.SetGravityScale(rb.freezePosition() ? 0.0f : rb.gravityScale());
}

void PlanarBody::followTransform() {
    const Transform& t = transform_;
    // Stands before the early return so that velocity gained in a step is cleared even when the
    // transform did not change.
    if (owner_.freezePosition()) {
        body_.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
    if (!watch_.changed(t)) {
        return;
    }
    const Quat rotation = t.rotation();
    const float turn = turnAboutZ(rotation);
    // Chosen so that turn * tilt_ gives back the rotation. An object tipped 90 degrees about x has
    // turn 0 and keeps the whole rotation as tilt.
    tilt_ = glm::inverse(rotationAboutZ(turn)) * rotation;
    const Vec3 position = t.position();
    body_.SetTransform(b2Vec2(position.x, position.y), turn);
    watch_.remember(t);
}

void PlanarBody::writeTransform() {
    Transform& t = transform_;
    const Quat rotation = rotationAboutZ(body_.GetAngle()) * tilt_;
    if (owner_.freezePosition()) {
        t.setRotation(rotation);
    } else {
        const b2Vec2 p = body_.GetPosition();
        // Box2D knows no depth, so z stays as the object has it.
        t.setPositionAndRotation(Vec3(p.x, p.y, t.position().z), rotation);
    }
    watch_.remember(t);
}

} // namespace engine
