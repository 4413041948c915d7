/*
 * Checks cutting covers out of a rectangle and keeping the rest as smaller rectangles. For each
 * case the pieces must lie inside the area, must not overlap each other or a cover that counts,
 * and must add up to the expected size. Together these show that nothing is missing and nothing is
 * counted twice.
 */
#include "internal/RectCut.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Rect;
using engine::RectCut;
using engine::Vec2;

float areaOf(const std::vector<Rect>& pieces) {
    float area = 0.0f;
    for (const Rect& piece : pieces) {
        area += piece.size.x * piece.size.y;
    }
    return area;
}

TEST(RectCutTest, WhatIsLeftIsExactlyTheUncoveredPartInPiecesThatDoNotOverlap) {
    const Rect area{Vec2(0, 0), Vec2(100, 60)};
    const struct {
        const char* name;
        std::vector<Rect> covers;
        std::size_t pieces;
        float left;
        // Cases that leave this out get 0, so there each cover counts, however little it hides.
        float leastArea = 0.0f;
    } cases[] = {
        {"nothing over it", {}, 1, 6000},
        {"a cover beside it", {{Vec2(100, 0), Vec2(50, 60)}}, 1, 6000},
        {"a cover inside it: a frame of four", {{Vec2(20, 20), Vec2(40, 20)}}, 4, 6000 - 800},
        {"a cover over its left end", {{Vec2(-10, -10), Vec2(30, 80)}}, 1, 6000 - 1200},
        {"a cover over it all", {{Vec2(-1, -1), Vec2(200, 200)}}, 0, 0},
        {"two covers, one over the other's edge (the second cuts the pieces the first left)",
         {{Vec2(10, 10), Vec2(40, 40)}, {Vec2(40, 10), Vec2(40, 40)}},
         6,
         6000 - 40 * 70},
        {"the larger cover first: the smaller one inside it cuts nothing more",
         {{Vec2(30, 20), Vec2(10, 10)}, {Vec2(20, 10), Vec2(40, 40)}},
         4,
         6000 - 1600},
        {"a cover hiding less than asked is left under the pieces",
         {{Vec2(10, 10), Vec2(10, 10)}, {Vec2(50, 0), Vec2(50, 60)}},
         1,
         3000,
         200.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Rect> pieces = RectCut::uncovered(area, c.covers, c.leastArea);
        EXPECT_EQ(pieces.size(), c.pieces);
        // For the two overlapping covers, the union runs from x 10 to 80 and y 10 to 50, so 2800
        // of 6000 is hidden and 3200 is left.
        EXPECT_FLOAT_EQ(areaOf(pieces), c.left);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_GT(RectCut::overlapArea(pieces[i], area), 0.0f);
            EXPECT_FLOAT_EQ(RectCut::overlapArea(pieces[i], area), pieces[i].size.x * pieces[i].size.y)
                << "inside the area";
            for (const Rect& cover : c.covers) {
                // A cover hiding less than the limit is not cut out: the 10 x 10 one hides 100 of
                // the 200 asked and stays under a piece.
                if (RectCut::overlapArea(area, cover) >= c.leastArea) {
                    // Sharing an edge is not overlapping, or the cover that starts at x 100 would
                    // fail here.
                    EXPECT_FALSE(pieces[i].overlaps(cover));
                }
            }
            for (std::size_t k = i + 1; k < pieces.size(); ++k) {
                EXPECT_FALSE(pieces[i].overlaps(pieces[k]));
            }
        }
    }
}

} // namespace
