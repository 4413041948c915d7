// Santa on foot under the shared movement model, driven through the controls as a player drives him.

#include "tests/characters/SantaFixture.h"

#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <numbers>

using namespace charactertest;

namespace {

// Length of one physics step. The tests give expected values as a rate times this step, so a
// change to the engine's step carries over to them.
constexpr float kStep = engine::Time::kFixedDeltaTime;

class SantaLocomotionTest : public SantaFixture {
protected:
    // Heading in degrees. 0 faces along +z and 90 along +x, the same way round as the stick.
    float yaw() { return at("Santa").eulerAngles().y; }
    float verticalSpeed() { return santa->m_Rigidbody->velocity().y; }
    // One frame of exactly one physics step.
    void steps(int count) { frames(count, kStep); }
};

TEST_F(SantaLocomotionTest, WalksWhereTheStickPointsAndIdlesWhenReleased) {
    startLevel();
    santa->m_AnimSpeedMultiplier = 1.25f;
    hold(0, 1);
    seconds(1);
    // The first second only brings him up to speed. The distance is taken over the second one, so
    // it equals his speed in metres per second.
    const float z1 = at("Santa").position().z;
    seconds(1);
    // With a speed factor of 0.5, for example, this asks for 3 * 0.5 * 1.25 = 1.875 m in the
    // measured second.
    EXPECT_NEAR(at("Santa").position().z - z1, 3.0f * santa->m_MoveSpeedMultiplier * 1.25f, 0.15f)
        << "root speed 3 m/s times the speed factor, played faster";
    EXPECT_NEAR(at("Santa").position().x, 0.0f, 0.01f);
    EXPECT_TRUE(santa->m_IsGrounded);
    EXPECT_TRUE(actions().getBool("walk in place"));
    EXPECT_FALSE(actions().getBool("idle"));
    EXPECT_FLOAT_EQ(santa->m_Animator->speed(), 1.25f);

    hold(0, 0);
    seconds(0.5);
    // Half a second is allowed for coasting. Only movement after that counts as a failure to stop.
    const float stoppedAt = at("Santa").position().z;
    seconds(0.5);
    EXPECT_NEAR(at("Santa").position().z, stoppedAt, 0.01f);
    EXPECT_EQ(santa->m_ForwardAmount, 0.0f);
    EXPECT_EQ(santa->m_TurnAmount, 0.0f);
    EXPECT_TRUE(actions().getBool("idle"));
    EXPECT_FALSE(actions().getBool("walk in place"));
    EXPECT_FALSE(actions().getBool("run in place"));
    EXPECT_FLOAT_EQ(santa->m_Animator->speed(), 1.0f);
}

TEST_F(SantaLocomotionTest, TurnsTowardTheStickAndALongVectorCountsAsUnitLength) {
    // Holds the final heading of both passes. Comparing them shows that a stick vector longer than
    // 1 is cut to length 1 and gives no faster turn.
    std::vector<float> yaws;
    for (float deflection : {1.0f, std::numbers::sqrt2_v<float> / 2.0f}) {
        startLevel();
        hold(deflection, deflection); // length 1.41 and 1: the same direction
        seconds(1.5);
        yaws.push_back(yaw());
        EXPECT_NEAR(yaw(), 45.0f, 1.0f) << "ends up facing where the stick points";
        const engine::Vec3 p = at("Santa").position();
        EXPECT_GT(p.x, 0.3f);
        // He starts out facing +z and turns while he walks, so his path is a curve and x and z
        // agree only roughly.
        EXPECT_NEAR(p.x, p.z, 0.3f);
    }
    EXPECT_FLOAT_EQ(yaws[0], yaws[1]);
}

TEST_F(SantaLocomotionTest, TheFirstTurnStepRunsAtTheStationaryRate) {
    startLevel();
    hold(1, 0);
    steps(1); // the first step turns by the amounts of the step before: none
    const float before = yaw();
    steps(1);
    // A stick at a right angle to his heading gives a turn amount of pi/2 and no forward amount,
    // so the rate stays at 180. Together that is about 283 degrees per second, applied here for
    // one step.
    EXPECT_NEAR(yaw() - before, std::numbers::pi_v<float> / 2.0f * 180.0f * kStep, 0.01f);
}

// Each of the three action flags must stop him by itself, so every pass starts a new level and
// sets just one of them.
TEST_F(SantaLocomotionTest, AnActionFreezesTheLocomotionAfterOneLastTurn) {
    for (const char* lock : {"sitting", "saanta attack", "nice present talk"}) {
        SCOPED_TRACE(lock);
        startLevel();
        hold(1, 1);
        steps(5);
        // Both amounts have to be read before the flag is set. The next step still turns by them,
        // and the expected angle below is built from these copies.
        const float turn = santa->m_TurnAmount;
        const float forward = santa->m_ForwardAmount;
        const float before = yaw();
        actions().setBool(lock, true);
        steps(1);
        // The turn rate grows with the forward amount, from 180 standing to 360 at full forward. A
        // forward amount of 0.5 gives 270.
        const float turnSpeed = 180.0f + 180.0f * engine::math::clamp01(forward);
        EXPECT_NEAR(yaw() - before, turn * turnSpeed * kStep, 0.01f) << "the amounts of the step before";
        const float lockedYaw = yaw();
        const engine::Vec3 lockedAt = at("Santa").position();
        seconds(1);
        EXPECT_NEAR(yaw(), lockedYaw, 1e-3f);
        EXPECT_LT(glm::distance(at("Santa").position(), lockedAt), 0.15f) << "only coasting to a stop";
        EXPECT_NEAR(santa->m_Animator->getFloat("Forward"), 0.0f, 0.01f);
        EXPECT_NEAR(santa->m_Animator->getFloat("Turn"), 0.0f, 0.01f);
    }
}

TEST_F(SantaLocomotionTest, JumpsOnlyFromTheGroundWithoutCrouchingAndLandsAgain) {
    startLevel();
    stick().press("Jump");
    steps(2);
    EXPECT_FALSE(santa->m_IsGrounded);
    EXPECT_GT(verticalSpeed(), 10.0f);
    EXPECT_FLOAT_EQ(santa->m_GroundCheckDistance, ThirdPersonCharacter::kRisingGroundCheck);
    stick().press("Jump"); // no second jump in the air
    steps(2);
    // A second jump would bring the speed back to about 12 m/s. Staying below 11 shows that only
    // gravity has acted since the take-off.
    EXPECT_LT(verticalSpeed(), 12.0f - 1.0f);
    // He was rising at over 10 m/s, which plain gravity of 9.81 would need more than a second to
    // use up. Falling by now therefore also depends on the extra gravity in the air.
    seconds(0.6);
    EXPECT_LT(verticalSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(santa->m_GroundCheckDistance, 0.3f) << "the scene's length while falling";
    seconds(2);
    EXPECT_TRUE(santa->m_IsGrounded);
    EXPECT_NEAR(at("Santa").position().y, 0.0f, 0.02f);

    stick().setKey(engine::Key::C, true);
    steps(5);
    stick().press("Jump");
    steps(3);
    EXPECT_TRUE(santa->m_IsGrounded) << "no jump while crouching";
    EXPECT_LT(verticalSpeed(), 0.5f);
}

TEST_F(SantaLocomotionTest, CrouchingHalvesTheCapsuleAndALowCeilingKeepsItHalved) {
    startLevel();
    stick().setKey(engine::Key::C, true);
    steps(3);
    EXPECT_TRUE(santa->m_Crouching);
    EXPECT_FLOAT_EQ(santa->m_Capsule->height(), 0.9f);
    // The centre is lowered together with the height. At half of 0.9 the capsule still ends at his
    // feet, where a centre left at 0.9 would lift it off the ground.
    EXPECT_FLOAT_EQ(santa->m_Capsule->center().y, 0.45f);

    // The gap of 1.3 m fits the crouched capsule of 0.9 m but not the standing one of 1.8 m, so
    // releasing the key alone must not let him up.
    engine::SceneObject& ceiling = engine.scenes().createObject("Ceiling");
    ceiling.transform().setPosition({0, 1.8f, 0}); // its underside at 1.3 m
    ceiling.addComponent<engine::BoxCollider>().setSize({3, 1, 3});
    stick().setKey(engine::Key::C, false);
    steps(10);
    EXPECT_TRUE(santa->m_Crouching);
    EXPECT_FLOAT_EQ(santa->m_Capsule->height(), 0.9f);
    EXPECT_TRUE(santa->m_Animator->getBool("Crouch"));

    hold(0, 1);
    seconds(4);
    // The ceiling reaches to z = 1.5, half of its 3 m depth. At 1.9 he is clear of it with some
    // room for the capsule's own width.
    EXPECT_GT(at("Santa").position().z, 1.9f);
    EXPECT_FALSE(santa->m_Crouching) << "stands up once out from under it";
    EXPECT_FLOAT_EQ(santa->m_Capsule->height(), 1.8f);
    EXPECT_FLOAT_EQ(santa->m_Capsule->center().y, 0.9f);
}

TEST_F(SantaLocomotionTest, FallingGetsTheExtraGravityTwiceEachStep) {
    struct Case {
        float multiplier;
        float gravities; // felt while falling
    };
    // A multiplier m adds m - 1 gravities twice on top of the normal one, which makes 2m - 1: 1
    // gives 1, 2 gives 3 and 4 gives 7.
    for (Case c : {Case{1.0f, 1.0f}, Case{2.0f, 3.0f}, Case{4.0f, 7.0f}}) {
        SCOPED_TRACE(c.multiplier);
        startLevel();
        santa->m_GravityMultiplier = c.multiplier;
        // High enough that ten steps of falling end long before the ground, even at seven
        // gravities.
        teleport({0, 60, 0});
        const float v0 = verticalSpeed();
        steps(10);
        EXPECT_NEAR(verticalSpeed() - v0, -9.81f * c.gravities * 10 * kStep, 0.05f);
    }
}

// Sitting or attacking alone does not prevent running; only both together do. A granted run clears
// the attack and gift flags, while a refused one leaves them and the speed factor of 0.5 as they
// were.
TEST_F(SantaLocomotionTest, TheRunControlSetsTheGroundSpeedUnlessSittingInAnAttack) {
    struct Case {
        bool sitting;
        bool attack;
        bool runs;
    };
    for (Case c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, true},
                   Case{true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.sitting) + " " + std::to_string(c.attack));
        startLevel();
        actions().setBool("sitting", c.sitting);
        actions().setBool("saanta attack", c.attack);
        actions().setBool("gift", true);
        santa->run_in_placeOn();
        EXPECT_FLOAT_EQ(santa->m_MoveSpeedMultiplier, c.runs ? 0.8f : 0.5f);
        EXPECT_EQ(actions().getBool("run in place"), c.runs);
        EXPECT_EQ(actions().getBool("saanta attack"), c.attack && !c.runs);
        EXPECT_EQ(actions().getBool("gift"), !c.runs);
    }
    // The last case refused the run, and switching it off still has to end in the walking speed
    // and the idle flag.
    santa->run_in_placeOff();
    EXPECT_FLOAT_EQ(santa->m_MoveSpeedMultiplier, 0.5f);
    EXPECT_FALSE(actions().getBool("run in place"));
    EXPECT_TRUE(actions().getBool("idle"));
}

} // namespace
