/*
 * Keeps a capsule's dimensions and gives them to the physics world as a ColliderShape; each setter
 * ends in shapeChanged so that a live shape is rebuilt.
 */
#include "platform/physics/CapsuleCollider.h"

#include "internal/Limited.h"

namespace engine {

using Length = Limited<float, Limit::AtLeastZero>;

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& type) {
    type.property<Length>("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
    type.property<Length>("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
    type.property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
    describeCommon(type);
}

void CapsuleCollider::setRadius(float radius) {
    detail::requireWithin(radius, Limit::AtLeastZero, "a capsule's radius");
    radius_ = radius;
    shapeChanged();
}

// Checked on its own and not against the radius, so the two can be set in either order. With
// radius 0.5, a height of 2 leaves a straight part of 1.
void CapsuleCollider::setHeight(float height) {
    detail::requireWithin(height, Limit::AtLeastZero, "a capsule's height");
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis direction) {
    direction_ = direction;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = radius_;
    s.height = height_;
    s.axis = direction_;
    return s;
}

} // namespace engine
