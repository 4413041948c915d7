/*
 * Turns a shape and its object's scale into final measures, from which volume and distance are
 * worked out. Any kind but a box is handled as a capsule: a core segment along one axis, thickened
 * by the radius.
 */
#include "internal/ScaledShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int axisIndex(Axis axis) {
    return static_cast<int>(axis);
}

} // namespace

ScaledShape ScaledShape::of(const ColliderShape& shape, const Vec3& scale) {
    const Vec3 size = glm::abs(scale);
    ScaledShape out;
    out.kind = shape.kind;
    // The centre keeps the scale's sign, so mirroring moves it to the other side; sizes use the
    // absolute scale.
    out.center = shape.center * scale;
    out.axis = shape.axis;
    if (shape.kind == ColliderShape::Kind::Box) {
        out.halfExtents = 0.5f * shape.size * size;
        return out;
    }
    const int along = axisIndex(shape.axis);
    const float across = std::max(size[(along + 1) % 3], size[(along + 2) % 3]);
    out.radius = shape.radius * across;
    // The height includes both caps: height 2 at scale 1 with radius 0.5 leaves 1 - 0.5 = 0.5.
    // Where the caps take up the whole height, this is 0 and the shape is a sphere.
    out.halfSegment = std::max(0.0f, 0.5f * shape.height * size[along] - out.radius);
    return out;
}

float ScaledShape::volume() const {
    if (kind == ColliderShape::Kind::Box) {
        return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
    }
    const float r2 = radius * radius;
    return math::kPi * r2 * (2.0f * halfSegment) + (4.0f / 3.0f) * math::kPi * r2 * radius;
}

float ScaledShape::distanceOutside(const Vec3& p) const {
    if (kind == ColliderShape::Kind::Box) {
        const Vec3 outside = glm::max(glm::abs(p) - halfExtents, Vec3(0.0f));
        return glm::length(outside);
    }
    Vec3 nearest(0.0f);
    const int along = axisIndex(axis);
    nearest[along] = std::clamp(p[along], -halfSegment, halfSegment);
    return std::max(0.0f, glm::length(p - nearest) - radius);
}

} // namespace engine
