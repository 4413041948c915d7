// Which detail level a thing is drawn at for its size on screen, and the hysteresis that keeps it
// from flickering at a threshold.

#include "internal/DetailChoice.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

namespace {

using engine::Bounds;
using engine::DetailChoice;
using engine::Vec3;

// A box whose bounding sphere has a radius of 1 m, `distance` metres ahead of the eye.
Bounds ballAhead(float distance) {
    const float half = 1.0f / std::sqrt(3.0f);
    return {Vec3(-half, -half, distance - half), Vec3(half, half, distance + half)};
}

TEST(DetailChoiceTest, AThingGoesSimplerAsItShrinksOnScreenAndBackOnlyClearlyPastTheThreshold) {
    // 60° of view: 1 m of radius fills a quarter of the screen's height at 6.93 m and 8 % at
    // 21.65 m; it comes back to finer above 1.15 times those (6.02 m and 18.83 m).
    const DetailChoice sizes(Vec3(0.0f), glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f));
    struct Step {
        float distance;
        int levels;
        int expected;
    };
    // One thing seen in turn from each distance, its level carried from step to step.
    const std::vector<Step> walk = {
        {3.0f, 3, 0},  {6.8f, 3, 0},  {7.1f, 3, 1},  {6.5f, 3, 1}, {6.1f, 3, 1},  {5.9f, 3, 0},
        {25.0f, 3, 2}, {20.0f, 3, 2}, {18.5f, 3, 1}, {0.5f, 3, 0}, {40.0f, 2, 1}, {40.0f, 1, 0},
    };
    int level = 0;
    for (const Step& step : walk) {
        SCOPED_TRACE("at " + std::to_string(step.distance) + " m with " + std::to_string(step.levels) +
                     " levels");
        level = sizes.level(ballAhead(step.distance), level, step.levels);
        EXPECT_EQ(level, step.expected);
    }
}

TEST(DetailChoiceTest, AModelWithoutAnimatorsGoesSimplerNearerThanAnAnimatedOne) {
    // 1 m of radius: an animated thing goes simpler beyond 6.93 m and 21.65 m, one without
    // animators at 1.6 times the shares, beyond 4.33 m and 13.53 m, and finer again within 3.77 m
    // and 11.77 m.
    const DetailChoice sizes(Vec3(0.0f), glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f));
    using Motion = DetailChoice::Motion;
    struct Case {
        float distance;
        int previous;
        Motion motion;
        int expected;
    };
    const std::vector<Case> cases = {
        {5.0f, 0, Motion::Animated, 0},    {5.0f, 0, Motion::Unanimated, 1},
        {15.0f, 0, Motion::Animated, 1},   {15.0f, 0, Motion::Unanimated, 2},
        {12.5f, 2, Motion::Unanimated, 2}, {11.5f, 2, Motion::Unanimated, 1},
        {4.0f, 1, Motion::Unanimated, 1},  {3.5f, 1, Motion::Unanimated, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.distance) + " m from level " + std::to_string(c.previous) +
                     (c.motion == Motion::Animated ? ", animated" : ", without animators"));
        EXPECT_EQ(sizes.level(ballAhead(c.distance), c.previous, 3, c.motion), c.expected);
    }
}

TEST(DetailChoiceTest, WithoutACameraEverythingIsAtFullDetail) {
    EXPECT_EQ(DetailChoice().level(ballAhead(500.0f), 0, 3), 0);
    EXPECT_EQ(DetailChoice().level(ballAhead(500.0f), 2, 3), 0);
}

} // namespace
