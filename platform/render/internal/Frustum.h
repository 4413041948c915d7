#pragma once
// The space a view-projection matrix shows (a camera's, or the sun's for its shadow map), as six
// planes, to leave out shapes wholly outside it. A box that straddles a plane counts as inside.

#include "internal/Bounds.h"
#include "platform/engine/Math.h"

#include <array>

namespace engine {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    bool intersects(const Bounds& bounds) const;

private:
    std::array<glm::vec4, 6> planes_; // inside where dot(plane, (point, 1)) >= 0
};

} // namespace engine
