#include "internal/ShadowShift.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>

namespace engine {

ShadowShift ShadowShift::between(const ShadowSquare& from, const ShadowSquare& to) {
    ShadowShift shift;
    constexpr int size = ShadowSquare::kSize;
    const glm::ivec2 offset = to.centre - from.centre;
    const glm::ivec2 moved = glm::abs(offset);
    const long long exposedTexels = static_cast<long long>(moved.x) * size +
                                    static_cast<long long>(moved.y) * (size - std::min(moved.x, size));
    if (to.towardSun != from.towardSun || to.along != from.along ||
        2 * exposedTexels > static_cast<long long>(size) * size) {
        return shift;
    }
    shift.whole = false;
    shift.offset = offset;
    // Texel t after the move read t + offset before it: only where that lies in the picture.
    shift.kept = {glm::max(glm::ivec2(0), -offset), glm::min(glm::ivec2(size), glm::ivec2(size) - offset)};
    const int keptLowX = shift.kept.min.x;
    const int keptHighX = shift.kept.max.x;
    // The columns left of or right of what is kept, the whole height; then the rows below or above
    // it, only as wide as what is kept, so that no texel is drawn twice.
    shift.exposed[0] = offset.x > 0   ? TexelArea{{keptHighX, 0}, {size, size}}
                       : offset.x < 0 ? TexelArea{{0, 0}, {keptLowX, size}}
                                      : TexelArea{};
    shift.exposed[1] = offset.y > 0   ? TexelArea{{keptLowX, shift.kept.max.y}, {keptHighX, size}}
                       : offset.y < 0 ? TexelArea{{keptLowX, 0}, {keptHighX, shift.kept.min.y}}
                                      : TexelArea{};
    return shift;
}

glm::mat4 ShadowShift::narrowedTo(const glm::mat4& sunViewProjection, const TexelArea& area) {
    // The area's corners in the projection's -1..1, then stretched over all of it.
    const float size = static_cast<float>(ShadowSquare::kSize);
    const glm::vec2 low = glm::vec2(area.min) / size * 2.0f - 1.0f;
    const glm::vec2 high = glm::vec2(area.max) / size * 2.0f - 1.0f;
    const glm::vec2 middle = 0.5f * (low + high);
    const glm::vec2 half = 0.5f * (high - low);
    const glm::mat4 stretch = glm::scale(glm::mat4(1.0f), Vec3(1.0f / half.x, 1.0f / half.y, 1.0f)) *
                              glm::translate(glm::mat4(1.0f), Vec3(-middle, 0.0f));
    return stretch * sunViewProjection;
}

} // namespace engine
