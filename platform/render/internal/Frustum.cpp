#include "internal/Frustum.h"

namespace engine {

// A point is in view where -w <= x, y, z <= w in clip space; each of those six sides is a plane
// made of the matrix's rows.
Frustum::Frustum(const glm::mat4& viewProjection) {
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<std::size_t>(2 * axis)] = rows[3] + rows[axis];
        planes_[static_cast<std::size_t>(2 * axis + 1)] = rows[3] - rows[axis];
    }
}

// The box is out when its corner furthest along a plane's normal is behind that plane.
bool Frustum::intersects(const Bounds& bounds) const {
    if (bounds.empty()) {
        return false;
    }
    for (const glm::vec4& plane : planes_) {
        const Vec3 furthest(plane.x >= 0.0f ? bounds.max.x : bounds.min.x,
                            plane.y >= 0.0f ? bounds.max.y : bounds.min.y,
                            plane.z >= 0.0f ? bounds.max.z : bounds.min.z);
        if (glm::dot(Vec3(plane), furthest) + plane.w < 0.0f) {
            return false;
        }
    }
    return true;
}

} // namespace engine
