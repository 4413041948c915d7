/*
 * Keeps a box's extents and gives them to the physics world as a ColliderShape. The setter checks
 * before it stores, so a rejected size leaves the old one in place.
 */
#include "platform/physics/BoxCollider.h"

#include "internal/Limited.h"

namespace engine {

using Extents = Limited<Vec3, Limit::AtLeastZero>;

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
    type.property<Extents>("size", &BoxCollider::size, &BoxCollider::setSize);
    describeCommon(type);
}

void BoxCollider::setSize(const Vec3& size) {
    detail::requireWithin(size, Limit::AtLeastZero, "a box's size on each axis");
    size_ = size;
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    s.size = size_;
    return s;
}

} // namespace engine
