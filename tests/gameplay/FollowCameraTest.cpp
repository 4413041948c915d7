/*
 * Places a target and a camera with follow_script and compares the camera's position with goals
 * worked out by hand. The goal's x and z are the target's position plus each offset times the same
 * axis of the target's forward; the height is set once at the start. The target's yaw therefore
 * decides which offset counts.
 */
#include "tests/gameplay/GameplayFixture.h"

#include "internal/follow_script.h"

using namespace gameplaytest;
using engine::Vec3;

namespace {

class FollowCameraTest : public GameplayFixture {
protected:
    void scene(float targetYaw) {
        load(R"({"scene": "F", "objects": [
            {"name": "Target", "transform": {"position": [10, 1, 20], "rotation": [0, )" +
             std::to_string(targetYaw) + R"(, 0]}},
            {"name": "Camera", "transform": {"position": [0, 0, 0]},
             "components": [{"type": "follow_script", "Target": "Target", "offset": [5, 3, -6],
                             "LookAtOfset": [2, 1.5, 4]}]}]})");
        camera = &component<follow_script>("Camera");
    }
    Vec3 cameraPosition() { return object("Camera").transform().position(); }
    follow_script* camera = nullptr;
};

TEST_F(FollowCameraTest, OffsetsAreScaledByTheTargetsForwardAndTheHeightIsFixedAtStart) {
    scene(0.0f); // facing world z
    // Long enough for the gradual approach to settle on the goal: z is 20 + 1 * -6 = 14, and the
    // height is 1 + 3 = 4.
    seconds(10);
    EXPECT_NEAR(cameraPosition().x, 10.0f, 1e-3f) << "forward.x is 0, so offset.x has no effect";
    EXPECT_NEAR(cameraPosition().z, 14.0f, 1e-3f);
    EXPECT_FLOAT_EQ(cameraPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(camera->yPosition, 4.0f);

    // Both inputs of the starting height change, the target's y and offset.y, so a height worked
    // out anew would not stay at 4.
    object("Target").transform().setPosition({10, 50, 20});
    camera->offset.y = 20;
    seconds(1);
    EXPECT_FLOAT_EQ(cameraPosition().y, 4.0f) << "the height never follows";
    const Vec3 look = object("Camera").transform().forward();
    // The target is now 46 above the camera but only a few units ahead, so the view points almost
    // straight up.
    EXPECT_GT(look.y, 0.9f) << "but it looks at the target where it is";
}

TEST_F(FollowCameraTest, TheCameraApproachesItsGoalAtTwiceTheFrameTime) {
    scene(90.0f); // facing world x
    frames(1);
    // From the origin one frame covers 2/60 of the way: 15 * 0.0333 = 0.5 in x and 20 * 0.0333 =
    // 0.667 in z.
    const float t = 2.0f / 60.0f;
    EXPECT_NEAR(cameraPosition().x, (10.0f + 5.0f) * t, 1e-3f);
    EXPECT_NEAR(cameraPosition().z, 20.0f * t, 1e-3f) << "forward.z is 0: the goal is the target's own z";
}

TEST_F(FollowCameraTest, ResetRestoresTheOffsetsOfStart) {
    scene(0.0f);
    frames(1);
    // The first three numbers go to offset and the last three to LookAtOfset.
    camera->changeOffSet(25, 1.5f, -1.2f, -6, 1, 4);
    EXPECT_EQ(camera->offset, Vec3(25, 1.5f, -1.2f));
    EXPECT_EQ(camera->LookAtOfset, Vec3(-6, 1, 4));
    camera->resetOffset();
    EXPECT_EQ(camera->offset, Vec3(5, 3, -6));
    EXPECT_EQ(camera->LookAtOfset, Vec3(2, 1.5f, 4));
}

} // namespace
