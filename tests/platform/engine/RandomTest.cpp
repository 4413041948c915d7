/*
 * Draws from two generators with one seed in step, so that each pair must match exactly, and
 * checks the extremes against the range.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(RandomTest, TheSameSeedGivesTheSameDrawsWithinTheClosedRange) {
    engine::Random a(42);
    engine::Random b(42);
    std::vector<float> drawn;
    for (int i = 0; i < 100000; ++i) {
        float x = a.range(-2.0f, 3.0f);
        ASSERT_EQ(x, b.range(-2.0f, 3.0f));
        drawn.push_back(x);
    }
    auto [low, high] = std::minmax_element(drawn.begin(), drawn.end());
    EXPECT_GE(*low, -2.0f);
    EXPECT_LE(*high, 3.0f);
    // Each margin of 0.01 is 0.2% of the range's width of 5, about 200 of 100000 even draws.
    EXPECT_LT(*low, -1.99f) << "draws reach both ends";
    EXPECT_GT(*high, 2.99f);
    EXPECT_EQ(a.range(5.0f, 5.0f), 5.0f);
}

} // namespace
