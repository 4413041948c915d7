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

TEST_F(GoalMarkerTest, TheMarkerStepsTheShortestWayOutOfPlatesAndButtonsAndStaysOnTheScreen) {
    // As on a 1280x720 screen, in pixels from the lower-left corner: the goal plate at the top left,
    // the timer's bar beside it, and the run and jump buttons at the lower right.
    const engine::Rect plate{{16, 532}, {676, 104}};
    const engine::Rect timer{{400, 648}, {480, 56}};
    const engine::Rect run{{865, 156}, {170, 88}};
    const engine::Rect jump{{1055, 75}, {150, 150}};
    const std::vector<engine::Rect> keepOut{plate, timer, run, jump};
    struct Case {
        const char* what;
        engine::Rect box;
        Vec2 shift;
        float sidewaysCost = 1.0f;
    };
    for (const Case& c : {
             Case{"clear of everything: stays", {{800, 300}, {72, 72}}, {0, 0}},
             Case{"over the plate's lower half: just under it", {{434, 520}, {72, 72}}, {0, -60}},
             Case{"over the plate's right end: just beside it", {{660, 560}, {72, 72}}, {32, 0}},
             Case{"at the plate's left end, where left would leave the screen: under it",
                  {{18, 540}, {72, 72}},
                  {0, -80}},
             Case{"between the run and jump buttons: around both", {{1000, 150}, {80, 80}}, {-25, -74}},
             Case{"touching the plate's edge only: stays", {{300, 460}, {72, 72}}, {0, 0}},
             Case{"near the plate's right end, aside costing three times: under it rather than beside",
                  {{640, 525}, {72, 72}},
                  {0, -65},
                  GoalMarker::kMarkerSidewaysCost},
         }) {
        SCOPED_TRACE(c.what);
        const Vec2 shift = GoalMarker::shiftClear(c.box, keepOut, screen, c.sidewaysCost);
        EXPECT_NEAR(shift.x, c.shift.x, 0.01f);
        EXPECT_NEAR(shift.y, c.shift.y, 0.01f);
    }
}

} // namespace
