// Where the still casters' shadow picture has to be drawn again when the still casters in the sun's
// square differ from those it was drawn from.
#include "internal/StillCasters.h"
#include "TexelAreaPrinter.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::Bounds;
using engine::StillCasters;
using engine::TexelArea;
using engine::Vec3;

constexpr int kSize = 100;

Bounds box(float x, float y, float half) {
    Bounds bounds;
    bounds.add(Vec3(x - half, y - half, 0));
    bounds.add(Vec3(x + half, y + half, 0));
    return bounds;
}

TexelArea area(int x0, int y0, int x1, int y1) {
    return {{x0, y0}, {x1, y1}};
}

struct Caster {
    const char* mesh;
    float x;
    float y;
    float half = 2.0f; // of its box's side
};

StillCasters castersOf(const std::vector<Caster>& casters) {
    StillCasters set;
    for (const Caster& caster : casters) {
        set.add(caster.mesh, glm::translate(glm::mat4(1.0f), Vec3(caster.x, caster.y, 0)),
                box(caster.x, caster.y, caster.half));
    }
    set.sort();
    return set;
}

TEST(StillCastersTest, OnlyWhereCastersCameWentOrChangedIsDrawnAgain) {
    // A 100-texel map over 100 × 100 units, the centre at texel 50; the same square before and after.
    const glm::mat4 sun = glm::ortho(-50.0f, 50.0f, -50.0f, 50.0f, -10.0f, 10.0f);
    const TexelArea whole = area(0, 0, kSize, kSize);
    static const char* const house = "house";
    static const char* const simplerHouse = "simpler house";
    static const char* const tree = "tree";
    const StillCasters before = castersOf({{house, 0, 0}, {tree, 20, 10}});
    struct Case {
        std::string what;
        std::vector<Caster> now;
        std::vector<TexelArea> redrawn;
    };
    const std::vector<Case> cases = {
        {"nothing changed, in another order", {{tree, 20, 10}, {house, 0, 0}}, {}},
        {"the tree is gone", {{house, 0, 0}}, {area(67, 57, 73, 63)}},
        {"a tree came", {{house, 0, 0}, {tree, 20, 10}, {tree, -30, -30}}, {area(17, 17, 23, 23)}},
        {"the house took its simpler version, drawn again once",
         {{simplerHouse, 0, 0}, {tree, 20, 10}},
         {area(47, 47, 53, 53)}},
        {"the tree moved a little: where it was and is, at once",
         {{house, 0, 0}, {tree, 22, 10}},
         {area(67, 57, 75, 63)}},
        {"the tree moved far", {{house, 0, 0}, {tree, 30, 10}}, {area(67, 57, 73, 63), area(77, 57, 83, 63)}},
        {"a tree came between the house and the moved tree: all three parts joined",
         {{house, 0, 0}, {tree, 30, 10}, {tree, 25, 10}},
         {area(67, 57, 83, 63)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::vector<TexelArea>> redrawn =
            StillCasters::changed(before, sun, castersOf(c.now), sun, whole, kSize);
        ASSERT_TRUE(redrawn.has_value());
        EXPECT_EQ(castersOf(c.now) == before, c.redrawn.empty());
        std::vector<TexelArea> sorted = *redrawn;
        const auto byCorner = [](const TexelArea& a, const TexelArea& b) {
            return std::tie(a.min.x, a.min.y) < std::tie(b.min.x, b.min.y);
        };
        std::sort(sorted.begin(), sorted.end(), byCorner);
        EXPECT_EQ(sorted, c.redrawn);
    }
}

TEST(StillCastersTest, AfterAMoveOnlyWhatTheOldPictureHeldCountsAndTooMuchChangedMeansWhole) {
    const glm::mat4 before = glm::ortho(-50.0f, 50.0f, -50.0f, 50.0f, -10.0f, 10.0f);
    // The square moved 10 units (texels) right: its texels 0..90 are kept from the old picture.
    const glm::mat4 after = glm::ortho(-40.0f, 60.0f, -50.0f, 50.0f, -10.0f, 10.0f);
    const TexelArea kept = area(0, 0, 90, kSize);
    static const char* const tree = "tree";
    const StillCasters drawn = castersOf({{tree, -45, 0}});
    // The old picture's tree at the left edge is gone after the move, and nothing is to draw for it;
    // a tree in the newly covered strip is the strip's to draw, not a change.
    const auto moved = StillCasters::changed(drawn, before, castersOf({{tree, 55, 0}}), after, kept, kSize);
    ASSERT_TRUE(moved.has_value());
    EXPECT_TRUE(moved->empty());
    // A tree that came into what both pictures cover is drawn again where it is now.
    const auto came =
        StillCasters::changed(drawn, before, castersOf({{tree, -45, 0}, {tree, 0, 0}}), after, kept, kSize);
    ASSERT_TRUE(came.has_value());
    EXPECT_EQ(*came, std::vector<TexelArea>{area(37, 47, 43, 53)});
    // More than half the picture's worth of changes: drawn whole instead. A row of trees across the
    // middle changes a strip of a third of it; two rows, two thirds.
    std::vector<Caster> oneRow;
    std::vector<Caster> twoRows;
    for (int i = 0; i < 10; ++i) {
        const float x = -45.0f + 10.0f * static_cast<float>(i);
        oneRow.push_back({tree, x, 0, 14});
        twoRows.push_back({tree, x, -15, 14});
        twoRows.push_back({tree, x, 15, 14});
    }
    const TexelArea whole = area(0, 0, kSize, kSize);
    const auto row = StillCasters::changed(drawn, before, castersOf(oneRow), before, whole, kSize);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->size(), 1u) << "the row's trees overlap, so it is drawn again in one part";
    EXPECT_FALSE(StillCasters::changed(drawn, before, castersOf(twoRows), before, whole, kSize).has_value());
}

} // namespace
