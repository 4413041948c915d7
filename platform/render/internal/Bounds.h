#pragma once
// An axis-aligned box around a shape, for leaving out what a view cannot see. An empty box (nothing
// added yet) meets nothing.

#include "platform/engine/Math.h"

#include <limits>

namespace engine {

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x; }
    void add(Vec3 point);
    void add(const Bounds& other);
    // The box around this one placed by `transform` (its eight corners moved).
    Bounds transformed(const glm::mat4& transform) const;
};

} // namespace engine
