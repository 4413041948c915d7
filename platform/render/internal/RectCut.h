#pragma once
// What is left of a rectangle where others cover it: a window's inside where cards stand on it, the
// scene where the interface's opaque panels hide it. The pieces do not overlap and together are
// exactly the uncovered part.

#include "platform/ui/Rect.h"

#include <span>
#include <vector>

namespace engine {

class RectCut {
public:
    static std::vector<Rect> uncovered(const Rect& area, std::span<const Rect> covers);
    static bool overlap(const Rect& a, const Rect& b);
    static float overlapArea(const Rect& a, const Rect& b);
};

} // namespace engine
