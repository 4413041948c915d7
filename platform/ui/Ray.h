#pragma once
// A half-line in world space: where a pointer looks into a canvas.

#include "platform/engine/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

} // namespace engine
