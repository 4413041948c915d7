#pragma once
// An axis-aligned rectangle in a rect transform's own plane: its lower-left corner and its size.

#include "platform/engine/Math.h"

namespace engine {

struct Rect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    float width() const { return size.x; }
    float height() const { return size.y; }
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    // Half-open, so two elements that touch never both claim the seam, and an empty rect holds nothing.
    bool contains(Vec2 point) const {
        return point.x >= min.x && point.x < min.x + size.x && point.y >= min.y && point.y < min.y + size.y;
    }
    // Whether the two share some area (touching edges do not count).
    bool overlaps(const Rect& other) const {
        return min.x < other.max().x && other.min.x < max().x && min.y < other.max().y &&
               other.min.y < max().y;
    }
};

} // namespace engine
