/*
 * Gives a collider its Bullet shape and, when it stands alone, a collision object to carry it.
 * buildShape comes first, since placement uses both its shape and its scaled dimensions. A
 * standalone collider then tracks its transform through watch_, while one in a compound gets its
 * pose from the carrier's body.
 */
#include "internal/ColliderProxy.h"

#include "internal/BodyProxy.h"
#include "internal/BulletMath.h"
#include "internal/ProxyKind.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace engine {

using bullet::toBt;

namespace {

// Bullet rounds a box's edges by its collision margin. Ours is kept small so that the ground stays
// flat right up to a box's edge and across the seam of two boxes laid side by side.
constexpr float kBoxMargin = 0.002f;

std::unique_ptr<btCollisionShape> makeShape(const ScaledShape& dims) {
    if (dims.kind == ColliderShape::Kind::Box) {
        auto box = std::make_unique<btBoxShape>(toBt(dims.halfExtents));
        const Vec3& half = dims.halfExtents;
        // Bullet keeps the margin inside the box, so it may not exceed the smallest half extent: a
        // half height of 0.001 lowers it to 0.001.
        box->setMargin(std::min({kBoxMargin, half.x, half.y, half.z}));
        return box;
    }
    // Bullet's capsule height runs between the centres of the end caps: radius 0.3 and half
    // segment 0.5 give 1.0 here and 1.6 from tip to tip.
    const float cylinder = 2.0f * dims.halfSegment;
    switch (dims.axis) {
    case Axis::X:
        return std::make_unique<btCapsuleShapeX>(dims.radius, cylinder);
    case Axis::Z:
        return std::make_unique<btCapsuleShapeZ>(dims.radius, cylinder);
    case Axis::Y:
        break;
    }
    return std::make_unique<btCapsuleShape>(dims.radius, cylinder);
}

} // namespace

ColliderProxy::ColliderProxy(Collider& owner) : owner_(owner), transform_(owner.transform()) {}

ColliderProxy::~ColliderProxy() = default;

ColliderProxy* ColliderProxy::fromHit(const btCollisionObject& object, int childIndex) {
    switch (static_cast<ProxyKind>(object.getUserIndex())) {
    case ProxyKind::Collider:
        return static_cast<ColliderProxy*>(object.getUserPointer());
    case ProxyKind::Body:
        return static_cast<BodyProxy*>(object.getUserPointer())->child(childIndex);
    case ProxyKind::None:
        break;
    }
    return nullptr;
}

bool ColliderProxy::trigger() const {
    return owner_.isTrigger();
}

bool ColliderProxy::belongsInBody() const {
    return carrier_ && !owner_.isTrigger();
}

// Assigning shape_ destroys the previous shape, so a compound or standalone object that still
// points to it must be given the new one before Bullet uses it again.
void ColliderProxy::buildShape() {
    builtScale_ = transform_.lossyScale();
    dims_ = ScaledShape::of(owner_.shape(), builtScale_);
    shape_ = makeShape(dims_);
}

btCollisionObject& ColliderProxy::makeStandalone() {
    standalone_ = std::make_unique<btCollisionObject>();
    standalone_->setCollisionShape(shape_.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (owner_.isTrigger()) {
        // BulletWorld's pair filter rejects objects with this flag, which keeps triggers out of
        // the solver.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    standalone_->setCollisionFlags(flags);
    // Static objects never need their bounds refreshed by the world; we do it when they move.
    standalone_->setActivationState(ISLAND_SLEEPING);
    standalone_->setUserIndex(static_cast<int>(ProxyKind::Collider));
    standalone_->setUserPointer(this);
    standalone_->setWorldTransform(poseFromTransform());
    watch_.remember(transform_);
    return *standalone_;
}

// Remembers nothing itself: Moved is reported until followTransform runs, and Rescaled until the
// shape and the standalone object are built anew. Colliders without a standalone object are Same.
ColliderProxy::Sync ColliderProxy::transformChange() const {
    if (!standalone_ || !watch_.changed(transform_)) {
        return Sync::Same;
    }
    return transform_.lossyScale() != builtScale_ ? Sync::Rescaled : Sync::Moved;
}

// Needs a standalone object. Its bounds in the broadphase stay where they were until
// BulletWorld::moved is called.
void ColliderProxy::followTransform() {
    standalone_->setWorldTransform(poseFromTransform());
    watch_.remember(transform_);
}

btTransform ColliderProxy::poseFromTransform() const {
    const Transform& t = transform_;
    return bullet::pose(t.position(), t.rotation()) * bullet::offset(dims_.center);
}

btTransform ColliderProxy::shapeWorldTransform() const {
    if (standalone_) {
        return standalone_->getWorldTransform();
    }
    return carrier_->childWorldTransform(*this);
}

float ColliderProxy::distanceOutside(const Vec3& worldPoint) const {
    // The pose holds no scale, as dims_ already includes it, so the local distance is also the
    // world distance.
    const btVector3 local = shapeWorldTransform().invXform(toBt(worldPoint));
    return dims_.distanceOutside(bullet::toGlm(local));
}

} // namespace engine
