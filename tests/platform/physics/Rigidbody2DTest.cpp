/*
 * Spins a pinned 2D body and checks that its angular velocity, in degrees per second, turns the
 * wheel's transform about z and carries the child label round with it. The fixture freezes the
 * position so that gravity cannot move the wheel; one test lifts the freeze to check falling. Time
 * advances through steps(), at kStep seconds a step.
 */
#include "PhysicsFixture.h"

using namespace physicstest;
using engine::Rigidbody2D;

namespace {

class WheelTest : public PhysicsTest {
protected:
    WheelTest() {
        body.setFreezePosition(true);
        label.transform().setLocalPosition(Vec3(0.0f, 10.0f, 0.0f));
    }

    float turnDegrees() const { return wheel.transform().eulerAngles().z; }

    SceneObject& wheel = object("Wheel", Vec3(100.0f, 50.0f, 0.0f));
    Rigidbody2D& body = wheel.addComponent<Rigidbody2D>();
    SceneObject& label = object("Label", Vec3(0.0f), &wheel);
};

TEST_F(WheelTest, SlowsUnderAngularDragAndKeepsItsSpeedWithout) {
    body.setAngularDrag(0.5f);
    body.setAngularVelocity(2000.0f);
    steps(1);
    // Drag divides the speed by 1 + drag * step: with a step of 0.02 that is 2000 / 1.01, about
    // 1980.2.
    EXPECT_NEAR(body.angularVelocity(), 2000.0f / (1.0f + 0.5f * kStep), 0.05f);
    float before = body.angularVelocity();
    for (int i = 0; i < 50; ++i) {
        steps(1);
        ASSERT_LT(body.angularVelocity(), before);
        before = body.angularVelocity();
    }
    body.setAngularDrag(0.0f);
    steps(50);
    EXPECT_NEAR(body.angularVelocity(), before, 1e-3f);
}

TEST_F(WheelTest, TurnsItsObjectAboutZSoWhatHangsBelowTurnsWithIt) {
    body.setAngularDrag(0.0f);
    body.setAngularVelocity(90.0f); // counter-clockwise
    steps(50);
    EXPECT_NEAR(turnDegrees(), 90.0f, 0.05f);
    EXPECT_EQ(wheel.transform().position(), Vec3(100.0f, 50.0f, 0.0f)); // held on its axle against gravity
    const Vec3 labelAt = label.transform().position();
    // The label sits 10 above the hub, so a quarter turn counter-clockwise puts it 10 to the left:
    // 100 - 10 = 90.
    EXPECT_NEAR(labelAt.x, 90.0f, 0.01f);
    EXPECT_NEAR(labelAt.y, 50.0f, 0.01f);
}

TEST_F(WheelTest, StartsFromWhereCodeTurnedIt) {
    wheel.transform().setEulerAngles(Vec3(0.0f, 0.0f, 30.0f));
    body.setAngularDrag(0.0f);
    body.setAngularVelocity(50.0f);
    steps(10);
    EXPECT_NEAR(turnDegrees(), 30.0f + 50.0f * 10.0f * kStep, 0.01f);
}

TEST_F(WheelTest, ABodyFreeToMoveFallsUnlessItsGravityIsOff) {
    body.setFreezePosition(false);
    steps(50);
    EXPECT_NEAR(body.velocity().y, -9.81f, 0.01f);
    // One second of free fall covers about 4.9, so a bound of 4 leaves room for integration error.
    EXPECT_LT(wheel.transform().position().y, 50.0f - 4.0f);
    body.setGravityScale(0.0f);
    body.setVelocity(engine::Vec2(0.0f));
    const float y = wheel.transform().position().y;
    steps(10);
    EXPECT_EQ(wheel.transform().position().y, y);
}

TEST_F(WheelTest, LeavingTheWorldStopsTheSpin) {
    body.setAngularVelocity(500.0f);
    steps(5);
    wheel.setActive(false);
    // Switching off clears the velocity, and switching on does not bring it back.
    EXPECT_EQ(body.angularVelocity(), 0.0f);
    const float turn = turnDegrees();
    wheel.setActive(true);
    steps(5);
    EXPECT_NEAR(turnDegrees(), turn, 1e-3f);
}

} // namespace
