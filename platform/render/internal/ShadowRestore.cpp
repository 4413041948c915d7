/*
 * Tracks, as rectangles of texels, where the picture the shaders read may differ from the still
 * casters' picture. World boxes are projected to texels, changes are joined into one enclosing
 * rectangle, and asking what to copy starts the record afresh for the next frame.
 */
#include "internal/ShadowRestore.h"

#include <cmath>

namespace engine {

TexelArea ShadowRestore::covering(const Bounds& world, const glm::mat4& sunViewProjection, int size) {
    if (world.empty()) {
        return {};
    }
    // The sun's projection is orthographic: the box's corners bound what it can shadow.
    const Bounds seen = world.transformed(sunViewProjection);
    const float scale = 0.5f * static_cast<float>(size);
    // With a size of 1024, -0.5 maps to texel 256 and 0 to 512.
    const auto texel = [&](float ndc) { return (ndc + 1.0f) * scale; };
    const glm::ivec2 low(static_cast<int>(std::floor(texel(seen.min.x))) - 1,
                         static_cast<int>(std::floor(texel(seen.min.y))) - 1);
    const glm::ivec2 high(static_cast<int>(std::ceil(texel(seen.max.x))) + 1,
                          static_cast<int>(std::ceil(texel(seen.max.y))) + 1);
    // A box wholly off the map clamps to zero width or height and so comes out empty.
    const TexelArea area{glm::clamp(low, 0, size), glm::clamp(high, 0, size)};
    return area.empty() ? TexelArea{} : area;
}

TexelArea ShadowRestore::joined(const TexelArea& a, const TexelArea& b) {
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

TexelArea ShadowRestore::copyBefore(const TexelArea& movingNow, int size) {
    const TexelArea copied =
        whole_ ? TexelArea{glm::ivec2(0), glm::ivec2(size)} : joined(joined(last_, movingNow), redrawn_);
    last_ = movingNow;
    redrawn_ = {};
    whole_ = false;
    return copied;
}

} // namespace engine
