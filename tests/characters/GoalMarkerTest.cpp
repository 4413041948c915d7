// Where the goal marker and its edge arrow stand on the screen.
#include "tests/gameplay/GameplayFixture.h"

#include "internal/GoalMarker.h"
#include "platform/engine/Camera.h"

using namespace gameplaytest;
using engine::Vec2;
using engine::Vec3;

namespace {

class GoalMarkerTest : public GameplayFixture {
protected:
    GoalMarkerTest() {
        load(R"({"scene": "G", "objects": [
            {"name": "Eye", "transform": {"position": [0, 0, 0]}, "components": [{"type": "Camera"}]}]})");
        camera = &component<engine::Camera>("Eye");
    }
    engine::Camera* camera = nullptr;
    const Vec2 screen{1280.0f, 720.0f};
};

TEST_F(GoalMarkerTest, AGoalAheadFallsOnTheScreenOnItsSideAndOneBehindNowhere) {
    const auto ahead = GoalMarker::screenPoint(*camera, Vec3(0, 0, 10), screen);
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead->x, 640.0f, 0.01f);
    EXPECT_NEAR(ahead->y, 360.0f, 0.01f);

    const auto rightAndUp = GoalMarker::screenPoint(*camera, Vec3(2, 1, 10), screen);
    ASSERT_TRUE(rightAndUp);
    EXPECT_GT(rightAndUp->x, 640.0f) << "world right is screen right";
    EXPECT_GT(rightAndUp->y, 360.0f) << "world up is screen up (pixels count from the bottom)";

    EXPECT_FALSE(GoalMarker::screenPoint(*camera, Vec3(0, 0, -10), screen));
    EXPECT_FALSE(GoalMarker::screenPoint(*camera, Vec3(3, 0, 0), screen)) << "level with the camera";
}

TEST_F(GoalMarkerTest, TheEdgeArrowKeepsItsMarginOnTheWayToTheGoal) {
    struct Case {
        Vec2 direction;
        Vec2 expected;
    };
    const float margin = 64.0f;
    for (const Case& c : {Case{{1, 0}, {1216, 360}}, Case{{-1, 0}, {64, 360}}, Case{{0, 1}, {640, 656}},
                          Case{{0, -5}, {640, 64}}, Case{{1, 1}, {936, 656}}, Case{{0, 0}, {640, 64}}}) {
        SCOPED_TRACE(testing::Message() << c.direction.x << ", " << c.direction.y);
        const Vec2 at = GoalMarker::edgePoint(c.direction, screen, margin);
        EXPECT_NEAR(at.x, c.expected.x, 0.01f);
        EXPECT_NEAR(at.y, c.expected.y, 0.01f);
    }
    const Vec2 portrait = GoalMarker::edgePoint({1, 0}, {720, 1280}, margin);
    EXPECT_NEAR(portrait.x, 656.0f, 0.01f);
}

} // namespace
