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
    // A cover that hides less than this much (square pixels) is not worth cutting around: the
    // triangles of the pieces cost about as much as filling a 64×64 tile.
    static constexpr float kWorthCutting = 64.0f * 64.0f;

    // Cuts out the covers that hide at least `leastArea` of `area`, the largest first (which leaves
    // the fewest pieces); a smaller one is left under the pieces.
    static std::vector<Rect> uncovered(const Rect& area, std::span<const Rect> covers,
                                       float leastArea = 0.0f);
    static float overlapArea(const Rect& a, const Rect& b);
};

} // namespace engine
