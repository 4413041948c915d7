#pragma once
// How the tests print a texel area when an expectation fails.
#include "internal/ShadowRestore.h"

#include <ostream>

namespace engine {
inline std::ostream& operator<<(std::ostream& out, const TexelArea& area) {
    return out << "[" << area.min.x << ", " << area.min.y << "] to [" << area.max.x << ", " << area.max.y
               << ")";
}
} // namespace engine
