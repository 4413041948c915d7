// The stick, the jump button and the crouch key reaching Santa's movement.

#include "tests/characters/SantaFixture.h"

using namespace charactertest;

namespace {

// A frame of exactly this length carries one physics step, which lets a test count steps with
// frames(n, kStep).
constexpr float kStep = engine::Time::kFixedDeltaTime;

class PlayerInputTest : public SantaFixture {
protected:
    ThirdPersonUserControl& control() { return component<ThirdPersonUserControl>("Santa"); }
    // Straight-line distance from start to end, not the length of the path, so the stick has to
    // hold one direction throughout.
    float walkedIn(double s) {
        const engine::Vec3 from = at("Santa").position();
        seconds(s);
        return glm::distance(at("Santa").position(), from);
    }
};

TEST_F(PlayerInputTest, AJumpPressBetweenTwoStepsReachesMoveOnce) {
    startLevel();
    const double firstStep = engine.time().fixedTime();
    stick().press("Jump");
    while (engine.time().fixedTime() == firstStep) {
        engine.frame(0.004f); // several frames between two physics steps
        // The frame that just ran may have held the step that consumes the press, so the flag is
        // checked only while fixedTime still has its old value.
        if (engine.time().fixedTime() == firstStep) {
            EXPECT_TRUE(control().m_Jump) << "kept until a step takes it";
        }
    }
    EXPECT_FALSE(control().m_Jump);
    EXPECT_GT(santa->m_Rigidbody->velocity().y, 10.0f);
    seconds(2);
    EXPECT_TRUE(santa->m_IsGrounded);
    seconds(1);
    EXPECT_TRUE(santa->m_IsGrounded) << "no second jump from the same press";
}

TEST_F(PlayerInputTest, ACameraLookingSteeplyDownStillWalksSantaLevelAtFullSpeed) {
    std::vector<float> walked;
    for (float pitch : {0.0f, 80.0f}) {
        startLevel();
        at("MainCamera").setEulerAngles({pitch, 0, 0});
        hold(0, 1);
        seconds(0.5);
        // The half second before this lets Santa get up to speed, so both pitches are compared
        // over steady walking.
        walked.push_back(walkedIn(1.5));
        EXPECT_NEAR(control().m_Move.y, 0.0f, 1e-6f);
    }
    EXPECT_NEAR(walked[1], walked[0], 0.01f);
}

TEST_F(PlayerInputTest, ACameraNotNamedMainCameraIsReplacedAfterOneRepeatedStep) {
    startLevel();
    hold(0, 1);
    frames(5, kStep);
    EXPECT_NEAR(control().m_Move.z, 1.0f, 1e-5f);
    // A tile is a live transform with another name, so the control has to notice the name and not
    // just a null.
    control().m_Cam = at("Ground/Tile");
    at("MainCamera").setEulerAngles({0, 90, 0}); // its forward is now world +x
    frames(1, kStep);
    EXPECT_NEAR(control().m_Move.z, 1.0f, 1e-5f) << "the step that re-acquires repeats the last move";
    EXPECT_EQ(control().m_Cam.get(), &at("MainCamera"));
    frames(1, kStep);
    EXPECT_NEAR(control().m_Move.x, 1.0f, 1e-5f);
    EXPECT_NEAR(control().m_Move.z, 0.0f, 1e-5f);
}

TEST_F(PlayerInputTest, WithoutAMainCameraSantaIsLeftAlone) {
    startLevel();
    object("MainCamera").setActive(false);
    hold(0, 1);
    // With the cached camera cleared and the scene's only camera inactive, the control has nothing
    // to steer by, and the held stick must change nothing.
    control().m_Cam.reset();
    const float forward = santa->m_ForwardAmount;
    seconds(1);
    EXPECT_EQ(santa->m_ForwardAmount, forward);
    EXPECT_LT(glm::length(at("Santa").position()), 0.01f);
}

} // namespace
