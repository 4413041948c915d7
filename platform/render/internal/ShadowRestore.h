#pragma once
// Which part of the shadow map's second picture (the still casters' depth with the moving ones drawn
// over it) must be copied again from the still casters' picture before this frame's moving casters
// are drawn: where they were the frame before and where they are now. Everywhere else the picture
// already holds the still casters alone, so copying the whole map each frame (a million depths)
// would only rewrite what is there. All of it is copied after the still picture was drawn again
// whole (or copied over by a move of the square), and the parts of it drawn again.

#include "internal/Bounds.h"
#include "platform/engine/Math.h"

namespace engine {

// Texels from `min` up to, not including, `max`.
struct TexelArea {
    glm::ivec2 min{0};
    glm::ivec2 max{0};

    bool empty() const { return min.x >= max.x || min.y >= max.y; }
    bool operator==(const TexelArea&) const = default;
};

class ShadowRestore {
public:
    // The texels of a `size`-square map seen through `sunViewProjection` that the box may darken,
    // with a texel to spare on each side for rounding.
    static TexelArea covering(const Bounds& world, const glm::mat4& sunViewProjection, int size);
    static TexelArea joined(const TexelArea& a, const TexelArea& b);

    void stillRedrawn() { whole_ = true; }
    void stillRedrawnIn(const TexelArea& area) { redrawn_ = joined(redrawn_, area); }
    // What to copy before the moving casters covering `movingNow` are drawn (remembered for the
    // next frame).
    TexelArea copyBefore(const TexelArea& movingNow, int size);

private:
    TexelArea last_{};
    TexelArea redrawn_{}; // of the still picture since the last copy
    bool whole_ = true;   // the picture holds nothing yet
};

} // namespace engine
