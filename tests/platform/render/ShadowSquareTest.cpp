// The sun's shadow square follows the eye in whole texels across the rays, so that the still
// casters' picture can be copied over instead of drawn again, and keeps its depth range for dozens of
// metres, so that the depths in that picture stay valid.
#include "internal/ShadowSquare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::ShadowSquare;
using engine::Vec3;

// A world point as the square's picture holds it: texel column and row, and depth 0..1.
Vec3 seenAt(const ShadowSquare& square, Vec3 point) {
    const glm::vec4 clip = square.sunViewProjection() * glm::vec4(point, 1.0f);
    return Vec3((glm::vec2(clip) + 1.0f) * (0.5f * ShadowSquare::kSize), 0.5f * (clip.z + 1.0f));
}

TEST(ShadowSquareTest, TheEyeWalkingMovesTheSquareByWholeStepsAndItsDepthsSeldom) {
    // The sun low in the south-east; the street runs along +z.
    const Vec3 towardSun = glm::normalize(Vec3(0.3f, 0.6f, -0.5f));
    const Vec3 eye(10.4f, 5, -3.2f);
    const Vec3 forward(0, 0, 1);
    const ShadowSquare start = ShadowSquare::place(towardSun, eye, forward);
    const float step = ShadowSquare::texelWorld() * ShadowSquare::kStepTexels;
    struct Case {
        std::string what;
        Vec3 walked;
        bool moved;
        bool depthsKept;
    };
    const std::vector<Case> cases = {
        {"a few centimetres", Vec3(0.05f, 0, 0.05f), false, true},
        {"two steps along the street", Vec3(0, 0, 2.0f * step), true, true},
        {"three steps aside", Vec3(-3.0f * step, 0, 0), true, true},
        {"ten metres toward the sun", glm::normalize(Vec3(0.3f, 0, -0.5f)) * 10.0f, true, true},
        {"forty metres toward the sun", glm::normalize(Vec3(0.3f, 0, -0.5f)) * 40.0f, true, false},
    };
    // Points the picture sees, around the focus and up toward the sun.
    const Vec3 focus = ShadowSquare::focusFor(eye, forward);
    const std::vector<Vec3> points = {focus, focus + Vec3(3, 0, -2), focus + Vec3(-1, 12, 4)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShadowSquare after = ShadowSquare::place(towardSun, eye + c.walked, forward, &start);
        EXPECT_EQ(after.centre != start.centre, c.moved);
        EXPECT_EQ(after.centre.x % ShadowSquare::kStepTexels, 0);
        EXPECT_EQ(after.centre.y % ShadowSquare::kStepTexels, 0);
        EXPECT_EQ(after.along == start.along, c.depthsKept);
        if (!c.depthsKept) {
            continue;
        }
        // What the picture held at a texel is, after the move, that many whole texels over and at
        // the same depth.
        const glm::vec2 shift(start.centre - after.centre);
        for (const Vec3& point : points) {
            const Vec3 before = seenAt(start, point);
            const Vec3 now = seenAt(after, point);
            EXPECT_NEAR(now.x - before.x, shift.x, 1e-3f);
            EXPECT_NEAR(now.y - before.y, shift.y, 1e-3f);
            EXPECT_NEAR(now.z, before.z, 1e-6f);
        }
    }
}

TEST(ShadowSquareTest, TheDepthRangeStaysWhileTheFocusStandsNearItsStepsEdge) {
    // The sun straight ahead: walking the street moves the focus along the rays.
    const Vec3 towardSun = glm::normalize(Vec3(0, 1, 1));
    const Vec3 forward(0, 0, 1);
    const float metresAStep = ShadowSquare::kAlongStep / std::cos(glm::radians(45.0f));
    // From the middle of a step (the focus lies 0.7 of the reach ahead of the eye) to just past its
    // edge, and back: the range stays.
    const Vec3 middle(0, 2, metresAStep - 0.7f * ShadowSquare::kReach);
    const ShadowSquare start = ShadowSquare::place(towardSun, middle, forward);
    ASSERT_EQ(start.along, 1);
    const Vec3 pastTheEdge = middle + Vec3(0, 0, 0.55f * metresAStep);
    const ShadowSquare past = ShadowSquare::place(towardSun, pastTheEdge, forward, &start);
    EXPECT_EQ(past.along, start.along);
    EXPECT_EQ(ShadowSquare::place(towardSun, middle, forward, &past).along, start.along);
    // Placed afresh there, it would be the next step; walked further, it goes there.
    EXPECT_EQ(ShadowSquare::place(towardSun, pastTheEdge, forward).along, start.along + 1);
    const Vec3 further = middle + Vec3(0, 0, 0.8f * metresAStep);
    EXPECT_EQ(ShadowSquare::place(towardSun, further, forward, &past).along, start.along + 1);
}

} // namespace
