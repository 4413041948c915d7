/*
 * Splits a rectangle into the parts that a set of covers leaves open. The covers worth cutting are
 * picked by the area they hide and sorted, then each is taken out of the pieces left by those
 * before it.
 */
#include "internal/RectCut.h"

#include <algorithm>

namespace engine {

namespace {

void keepIfAny(std::vector<Rect>& pieces, Vec2 low, Vec2 high) {
    if (high.x > low.x && high.y > low.y) {
        pieces.push_back(Rect{low, high - low});
    }
}

// `piece` less `cover`: the full-height strips left and right of it, then what lies below and above it
// between them.
void cutOut(const Rect& piece, const Rect& cover, std::vector<Rect>& pieces) {
    const Vec2 low = piece.min;
    const Vec2 high = piece.max();
    // The cover is clamped to the piece, which it must overlap. With a piece from 0 to 10 on both
    // axes and a cover from 4 to 6, two 4×10 strips and two 2×4 blocks remain: 96 of 100.
    const Vec2 coverLow = glm::max(cover.min, low);
    const Vec2 coverHigh = glm::min(cover.max(), high);
    keepIfAny(pieces, low, Vec2(coverLow.x, high.y));
    keepIfAny(pieces, Vec2(coverHigh.x, low.y), high);
    keepIfAny(pieces, Vec2(coverLow.x, low.y), Vec2(coverHigh.x, coverLow.y));
    keepIfAny(pieces, Vec2(coverLow.x, coverHigh.y), Vec2(coverHigh.x, high.y));
}

} // namespace

// Clamping at zero keeps gaps on both axes, say -2 and -3, from multiplying into an area of 6.
float RectCut::overlapArea(const Rect& a, const Rect& b) {
    const Vec2 size = glm::max(glm::min(a.max(), b.max()) - glm::max(a.min, b.min), Vec2(0.0f));
    return size.x * size.y;
}

std::vector<Rect> RectCut::uncovered(const Rect& area, std::span<const Rect> covers, float leastArea) {
    std::vector<Rect> cut;
    for (const Rect& cover : covers) {
        const float hidden = overlapArea(area, cover);
        // With `leastArea` at 0 the second test alone would also let through covers that miss the
        // area.
        if (hidden > 0.0f && hidden >= leastArea) {
            cut.push_back(cover);
        }
    }
    std::stable_sort(cut.begin(), cut.end(),
                     [](const Rect& a, const Rect& b) { return a.size.x * a.size.y > b.size.x * b.size.y; });
    std::vector<Rect> pieces{area};
    for (const Rect& cover : cut) {
        std::vector<Rect> left;
        for (const Rect& piece : pieces) {
            if (piece.overlaps(cover)) {
                cutOut(piece, cover, left);
            } else {
                left.push_back(piece);
            }
        }
        pieces = std::move(left);
    }
    return pieces;
}

} // namespace engine
