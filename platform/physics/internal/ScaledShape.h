#pragma once
// A collider's shape with its object's scale applied, in the shape's own frame (origin at its
// centre, axes of the object). Used to build the physics shapes and to tell whether a query starts
// inside a collider.

#include "platform/physics/ColliderShape.h"

namespace engine {

struct ScaledShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vec3 center{0.0f};        // in the object's space, scaled
    Vec3 halfExtents{0.5f};   // box
    float radius = 0.0f;      // capsule
    float halfSegment = 0.0f; // capsule: half the length of the core segment between the cap centres
    Axis axis = Axis::Y;

    // Scale goes by its size on each axis; a capsule's radius takes the larger of the two across it.
    static ScaledShape of(const ColliderShape& shape, const Vec3& scale);

    float volume() const;
    // How far a point (in the shape's own frame) lies outside the shape; 0 on or inside it.
    float distanceOutside(const Vec3& localPoint) const;
};

} // namespace engine
