/*
 * Keeps a Bullet rigid body in step with an object. The children's shapes are joined by rebuild
 * into one compound around their common centre of mass, and applySettings derives the inertia from
 * the same children. followTransform carries the object's pose into the body and writeTransform
 * carries it back. Bullet puts a body's origin at its centre of mass, so poses that cross over are
 * shifted by centerOfMass_, which rebuild sets.
 */
#include "internal/BodyProxy.h"

#include "internal/BulletMath.h"
#include "internal/ColliderProxy.h"
#include "internal/ProxyKind.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

using bullet::toBt;
using bullet::toGlm;

namespace {

constexpr float kSleepingSpeed = 0.05f; // metres per second
constexpr float kSleepingTurn = 0.05f;  // radians per second

// Our drag, v <- v / (1 + drag * dt) per step, as Bullet's damping, v <- v * (1 - d)^dt.
float toDamping(float drag) {
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With a step of 0.02 s, drag 1 gives 1 - (1 /
    // 1.02)^50, about 0.63; drag 0 gives 0.
    const float dt = Time::kFixedDeltaTime;
    return 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
}

struct MassSpread {
    Vec3 centerOfMass{0.0f};
    btVector3 inertia;
};

// The body's mass split over its colliders by volume (evenly when they have none), with each part's
// inertia moved to the common centre of mass.
MassSpread spreadMass(float mass, const std::vector<ColliderProxy*>& parts) {
    if (parts.empty()) {
        const float unitCube = mass / 6.0f;
        return {Vec3(0.0f), btVector3(unitCube, unitCube, unitCube)};
    }
    float totalVolume = 0.0f;
    for (const ColliderProxy* p : parts) {
        totalVolume += p->volume();
    }
    auto share = [&](const ColliderProxy& p) {
        return totalVolume > 0.0f ? p.volume() / totalVolume : 1.0f / static_cast<float>(parts.size());
    };
    MassSpread out;
    for (const ColliderProxy* p : parts) {
        out.centerOfMass += share(*p) * p->dims().center;
    }
    out.inertia.setZero();
    for (const ColliderProxy* p : parts) {
        const float m = mass * share(*p);
        btVector3 own;
        p->shape().calculateLocalInertia(m, own);
        const Vec3 d = p->dims().center - out.centerOfMass;
        const float d2 = glm::dot(d, d);
        // Parallel axis theorem. With mass 8 and volumes 1 and 3 centred at x = 0 and x = 4, the
        // parts weigh 2 and 6, the common centre is x = 3, and the shift adds 2 * 9 + 6 * 1 = 24
        // about y and z.
        out.inertia += own + m * btVector3(d2 - d.x * d.x, d2 - d.y * d.y, d2 - d.z * d.z);
    }
    return out;
}

} // namespace

BodyProxy::BodyProxy(Rigidbody& owner)
    : owner_(owner), transform_(owner.transform()), compound_(std::make_unique<btCompoundShape>(false)),
      body_(std::make_unique<btRigidBody>(owner.mass(), nullptr, compound_.get())) {
    // ColliderProxy::fromHit and Participant::of cast the pointer by this index, so the two must
    // agree.
    body_->setUserIndex(static_cast<int>(ProxyKind::Body));
    body_->setUserPointer(this);
    // A body that has all but stopped sleeps after a while, until something touches, pushes or
    // moves it; sleeping bodies cost the step almost nothing.
    body_->setSleepingThresholds(kSleepingSpeed, kSleepingTurn);
}

BodyProxy::~BodyProxy() = default;

bool BodyProxy::kinematic() const {
    return owner_.isKinematic();
}

void BodyProxy::addChild(ColliderProxy& collider) {
    children_.push_back(&collider);
}

void BodyProxy::removeChild(ColliderProxy& collider) {
    std::erase(children_, &collider);
}

ColliderProxy* BodyProxy::child(int index) const {
    return index >= 0 && index < static_cast<int>(children_.size())
               ? children_[static_cast<std::size_t>(index)]
               : nullptr;
}

// The collider must be in children_ and the compound rebuilt since it joined, so that its place in
// the list is its place in the compound.
btTransform BodyProxy::childWorldTransform(const ColliderProxy& collider) const {
    auto it = std::find(children_.begin(), children_.end(), &collider);
    const int index = static_cast<int>(it - children_.begin());
    return body_->getWorldTransform() * compound_->getChildTransform(index);
}

void BodyProxy::rebuild() {
    while (compound_->getNumChildShapes() > 0) {
        compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
    }
    builtScale_ = transform_.lossyScale();
    MassSpread spread = spreadMass(owner_.mass(), children_);
    centerOfMass_ = spread.centerOfMass;
    for (ColliderProxy* c : children_) {
        compound_->addChildShape(bullet::offset(c->dims().center - centerOfMass_), &c->shape());
    }
    // Adding a child only widens the compound's bounds; this drops what the removed shapes had
    // covered.
    compound_->recalculateLocalAabb();
    body_->setCollisionShape(compound_.get());
    placeAtTransform();
    updateContinuousCollision();
}

void BodyProxy::applySettings(const Vec3& worldGravity) {
    const Rigidbody& rb = owner_;
    // Setting mass 0 makes Bullet mark the body static. The flags are therefore read before and
    // written after it, so that a kinematic body does not gain that mark.
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic()) {
        body_->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body_->setCollisionFlags(flags);
    } else {
        body_->setCollisionFlags(flags);
        body_->setMassProps(rb.mass(), spreadMass(rb.mass(), children_).inertia);
    }
    body_->updateInertiaTensor();
    body_->setDamping(toDamping(rb.drag()), toDamping(rb.angularDrag()));
    const AxisFlags frozen = rb.freezeRotation();
    body_->setAngularFactor(
        btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f));
    // The factor only scales later changes of spin, so spin already present about a frozen axis is
    // removed here: with y frozen, (1, 2, 3) becomes (1, 0, 3).
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
    if (rb.useGravity()) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet stores gravity as a force, using the mass at the time of the call, so this has to
        // follow setMassProps.
        body_->setGravity(toBt(worldGravity));
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    body_->activate(true);
}

void BodyProxy::placeAtTransform() {
    const Transform& t = transform_;
    const btTransform pose = bullet::pose(t.position(), t.rotation()) * bullet::offset(centerOfMass_);
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    watch_.remember(t);
}

void BodyProxy::updateContinuousCollision() {
    // A body that moves more than about half its thickness in one step is swept, so a falling
    // character cannot pass through a thin floor.
    btVector3 low, high;
    compound_->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 extent = high - low;
    const float thinnest = 0.5f * std::min({extent.x(), extent.y(), extent.z()});
    // A compound measuring 1 by 0.2 by 2 gives a threshold of 0.1 and a swept radius of 0.09. A
    // threshold of 0 turns sweeping off.
    body_->setCcdMotionThreshold(children_.empty() ? 0.0f : thinnest);
    body_->setCcdSweptSphereRadius(0.9f * thinnest);
}

bool BodyProxy::followTransform() {
    const Transform& t = transform_;
    if (!watch_.changed(t)) {
        return true;
    }
    // Returns before watch_ remembers the pose, so the change keeps being reported until rebuild
    // has run.
    if (t.lossyScale() != builtScale_) {
        return false;
    }
    const btTransform pose = bullet::pose(t.position(), t.rotation()) * bullet::offset(centerOfMass_);
    body_->setWorldTransform(pose);
    // For a kinematic body Bullet works out the velocity from the gap between the interpolation
    // pose and the new one, so that gap is left: 0.1 m in a 0.02 s step pushes at 5 m/s.
    if (!kinematic()) {
        body_->setInterpolationWorldTransform(pose); // a jump, not a motion
        body_->activate(true);
    }
    watch_.remember(t);
    return true;
}

void BodyProxy::writeTransform() {
    if (kinematic()) {
        return;
    }
    const btTransform objectPose = body_->getWorldTransform() * bullet::offset(-centerOfMass_);
    Transform& t = transform_;
    t.setPositionAndRotation(toGlm(objectPose.getOrigin()), toGlm(objectPose.getRotation()));
    // Without this the next followTransform would take the body's own motion for a jump made by
    // code.
    watch_.remember(t);
}

Vec3 BodyProxy::worldCenterOfMass() const {
    return toGlm(body_->getWorldTransform().getOrigin());
}

} // namespace engine
