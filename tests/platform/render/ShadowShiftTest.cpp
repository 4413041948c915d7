// Which texels of the still casters' shadow picture are copied over, and which strips are drawn
// anew, when the sun's square moves.
#include "internal/ShadowShift.h"
#include "TexelAreaPrinter.h"
#include "internal/Frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

namespace {

using engine::Bounds;
using engine::Frustum;
using engine::ShadowShift;
using engine::ShadowSquare;
using engine::TexelArea;
using engine::Vec3;

// The literal areas below are written for a side of 1024: a kept part of 960 × 1024 and a strip of
// 64 × 1024 add up to the whole square only at that size.
constexpr int kSize = ShadowSquare::kSize;

// The first corner is inside the area and the second just past it, so area(960, 0, 1024, 1024) is
// 64 texels wide.
TexelArea area(int x0, int y0, int x1, int y1) {
    return {{x0, y0}, {x1, y1}};
}

// The width is widened to 64 bits before the multiplication, so the product is not computed in
// int. An empty area counts as nothing, whatever its corners hold.
long long texels(const TexelArea& a) {
    return a.empty() ? 0 : static_cast<long long>(a.max.x - a.min.x) * (a.max.y - a.min.y);
}

// The comparisons are strict because the upper corner is exclusive: 0..960 and 960..1024 touch but
// share no texel.
bool overlap(const TexelArea& a, const TexelArea& b) {
    return !a.empty() && !b.empty() && a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y &&
           b.min.y < a.max.y;
}

TEST(ShadowShiftTest, AMoveByWholeStepsKeepsWhatBothSquaresShareAndDrawsTheRest) {
    // Both coordinates of the centre are multiples of 64, and so are all the moves in the cases.
    const ShadowSquare from{glm::normalize(Vec3(0.3f, 0.6f, -0.5f)), {128, -64}, 3};
    struct Case {
        std::string what;
        glm::ivec2 moved;
        int alongMoved;
        bool sunMoved;
        // True when nothing of the old picture is reused; the three areas below are then left
        // empty and not compared.
        bool whole;
        TexelArea kept;
        // Spans the full height, so on a diagonal move it also takes the corner: moved by (-64,
        // -64), the columns are x 0..64 and the rows start at x 64.
        TexelArea columns;
        TexelArea rows;
    };
    // At least half the picture must survive to be worth copying: 512 across keeps exactly half
    // and passes. Moved by (384, 256), 640 × 768 = 491520 texels remain, less than half of
    // 1048576, so it is drawn whole although neither axis alone passes half.
    const std::vector<Case> cases = {
        {"a step right", {64, 0}, 0, false, false, area(0, 0, 960, 1024), area(960, 0, 1024, 1024), {}},
        {"a step left and one down",
         {-64, -64},
         0,
         false,
         false,
         area(64, 64, 1024, 1024),
         area(0, 0, 64, 1024),
         area(64, 0, 1024, 64)},
        {"two steps up", {0, 128}, 0, false, false, area(0, 0, 1024, 896), {}, area(0, 896, 1024, 1024)},
        {"half the picture's width",
         {512, 0},
         0,
         false,
         false,
         area(0, 0, 512, 1024),
         area(512, 0, 1024, 1024),
         {}},
        {"more than half of it", {576, 0}, 0, false, true, {}, {}, {}},
        {"six steps right and four up", {384, 256}, 0, false, true, {}, {}, {}},
        {"further than the picture", {-2048, 0}, 0, false, true, {}, {}, {}},
        {"the depth range moved", {64, 0}, 1, false, true, {}, {}, {}},
        {"the sun moved", {0, 0}, 0, true, true, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShadowSquare to = from;
        to.centre += c.moved;
        to.along += c.alongMoved;
        if (c.sunMoved) {
            // A slight turn of the sun is enough to rule out copying, even with the centre and
            // depth step unchanged.
            to.towardSun = glm::normalize(Vec3(0.3f, 0.61f, -0.5f));
        }
        const ShadowShift shift = ShadowShift::between(from, to);
        EXPECT_EQ(shift.whole, c.whole);
        if (c.whole) {
            continue;
        }
        EXPECT_EQ(shift.offset, c.moved);
        EXPECT_EQ(shift.kept, c.kept);
        EXPECT_EQ(shift.exposed[0], c.columns);
        EXPECT_EQ(shift.exposed[1], c.rows);
        // Each texel is either copied (from inside the picture) or drawn, once.
        EXPECT_EQ(texels(shift.kept) + texels(shift.exposed[0]) + texels(shift.exposed[1]),
                  static_cast<long long>(kSize) * kSize);
        // The sum above could also come out right with one overlap and one gap of equal size, so
        // the parts are checked pair by pair.
        EXPECT_FALSE(overlap(shift.kept, shift.exposed[0]));
        EXPECT_FALSE(overlap(shift.kept, shift.exposed[1]));
        EXPECT_FALSE(overlap(shift.exposed[0], shift.exposed[1]));
        // A kept texel is read from its own position plus the offset. One step right, 0..960 is
        // read from 64..1024, which just reaches the old picture's exclusive end.
        const glm::ivec2 readLow = shift.kept.min + shift.offset;
        const glm::ivec2 readHigh = shift.kept.max + shift.offset;
        EXPECT_TRUE(readLow.x >= 0 && readLow.y >= 0 && readHigh.x <= kSize && readHigh.y <= kSize);
    }
}

TEST(ShadowShiftTest, AStripIsDrawnByTheCastersThatReachIt) {
    // One world unit a texel, the picture's middle at the origin.
    const float half = 0.5f * kSize;
    const glm::mat4 sun = glm::ortho(-half, half, -half, half, -10.0f, 10.0f);
    // With texel = world + 512, columns 960..1024 are world x from 448 to 512.
    const Frustum strip(ShadowShift::narrowedTo(sun, area(960, 0, 1024, 1024)));
    const auto box = [](float x, float y) {
        Bounds bounds;
        bounds.add(Vec3(x - 2, y - 2, 0));
        bounds.add(Vec3(x + 2, y + 2, 0));
        return bounds;
    };
    struct Case {
        const char* what;
        Bounds caster;
        bool drawn;
    };
    // Boxes reach 2 units either way from their middle: at 448 the box spans 446..450 and crosses
    // the strip's inner edge, at 440 it ends at 442, and at 600 it starts beyond the outer edge at
    // 512.
    const Case cases[] = {
        {"inside the strip", box(470, 100), true},  {"across its inner edge", box(448, -300), true},
        {"just short of it", box(440, 0), false},   {"in the middle of the picture", box(0, 0), false},
        {"beyond the picture", box(600, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strip.intersects(c.caster), c.drawn) << c.what;
    }
}

} // namespace
