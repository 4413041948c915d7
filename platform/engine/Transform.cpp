/*
 * Stores only the local pose and works out world values by walking up the parents at each call, so
 * nothing needs updating when a parent moves, but deep objects cost more to read. World setters
 * convert back into the parent's space before storing. Hierarchy calls are passed to the owning
 * SceneObject.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform::Transform(SceneObject& owner) : Referable(owner.lifetime()), owner_(owner) {}

Transform::~Transform() = default;

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

std::size_t Transform::childCount() const {
    return owner_.childCount();
}

Transform& Transform::child(std::size_t index) const {
    return owner_.child(index).transform();
}

Transform* Transform::find(std::string_view path) const {
    SceneObject* found = owner_.findDescendant(path);
    return found ? &found->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    owner_.setParent(parent ? &parent->object() : nullptr, worldPositionStays);
}

// Counts a transform as a child of itself, since the walk starts at this.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

// The local position lies in the parent's space, scale included: under an unrotated parent at (10,
// 0, 0) with scale 2, local (1, 0, 0) is world (12, 0, 0).
Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

// Inverts the parent's world matrix, so no scale above this transform may be 0.
void Transform::setPosition(const Vec3& world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

// Takes the parent's turn off first: world 120 degrees under a parent at 90, about the same axis,
// stores 30.
void Transform::setRotation(const Quat& world) {
    const Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

// Multiplies scales axis by axis and ignores rotation, so it is exact only while the axes of
// parent and child line up.
Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

// A point is scaled first, then rotated, then moved; another order would let the scale stretch the
// offset.
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::translate(const Vec3& delta, Space space) {
    // A Self delta is rotated but not scaled, so its length is in world units.
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    Quat q = math::euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * math::angleAxis(degrees, axis));
    } else {
        setRotation(math::angleAxis(degrees, axis) * rotation());
    }
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = math::angleAxis(degrees, axis);
    // Turns the offset from the point: at (3, 0, 0), half a turn about Z through (1, 0, 0) takes
    // (2, 0, 0) to (-2, 0, 0) and ends at (-1, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    Vec3 direction = worldPoint - position();
    // At the target itself there is no direction to face, so the rotation is kept.
    if (math::sqrMagnitude(direction) == 0.0f) {
        return;
    }
    setRotation(math::lookRotation(direction, worldUp));
}

} // namespace engine
