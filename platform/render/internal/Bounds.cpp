/*
 * Grows boxes over points and other boxes, and refits one after a transform.
 */
#include "internal/Bounds.h"

namespace engine {

void Bounds::add(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::add(const Bounds& other) {
    // An empty box's corners are the float extremes; adding them would stretch this box over
    // everything.
    if (!other.empty()) {
        add(other.min);
        add(other.max);
    }
}

Bounds Bounds::transformed(const glm::mat4& transform) const {
    Bounds placed;
    if (empty()) {
        return placed;
    }
    // Bits pick the sides: corner 5 is max x, min y, max z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                         (corner & 4) ? max.z : min.z);
        placed.add(Vec3(transform * glm::vec4(local, 1.0f)));
    }
    return placed;
}

} // namespace engine
