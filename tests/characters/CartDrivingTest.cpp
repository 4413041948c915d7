// The cart under the shared movement model, mounted by Santa and driven through the controls.

#include "tests/characters/SantaFixture.h"

#include "platform/audio/AudioSource.h"

#include <numbers>

using namespace charactertest;

namespace {

// Frames of exactly one fixed step make a frame count a known stretch of simulated time, which the
// turning test multiplies out.
constexpr float kStep = engine::Time::kFixedDeltaTime;

class CartDrivingTest : public SantaFixture {
protected:
    void mount() {
        startLevel();
        santa->driving();
        frames(1);
    }
    // Metres per second along z over `s` seconds of holding the stick.
    float speedOver(double s) {
        // This is an average over the whole span, so callers first let the cart settle at its
        // speed for half a second or more; otherwise the run-up would pull the result down.
        const float z = at("Cart").position().z;
        seconds(s);
        return (at("Cart").position().z - z) / static_cast<float>(s);
    }
    engine::Animator& wheels(const char* name) {
        return component<engine::Animator>(std::string("Cart/") + name);
    }
    bool soundPlaying() { return component<engine::AudioSource>("Sounds/Cart").isPlaying(); }
    float yaw() { return at("Cart").eulerAngles().y; }
};

TEST_F(CartDrivingTest, DrivesAtThreeQuartersOfItsRootSpeedAndShowsItsMotion) {
    mount();
    EXPECT_TRUE(shown("HUD/GetOff"));
    hold(0, 1);
    seconds(1);
    EXPECT_NEAR(speedOver(1), 6.0f * centaCartCharacter::kDriveSpeedFactor, 0.3f);
    EXPECT_FALSE(shown("HUD/GetOff")) << "no leaving a moving cart";
    EXPECT_TRUE(soundPlaying());
    for (const char* w : {"Wheels", "Wheels1"}) {
        EXPECT_TRUE(wheels(w).getBool("run")) << w;
        EXPECT_FALSE(wheels(w).getBool("idle")) << w;
        EXPECT_NEAR(wheels(w).getFloat("forward"), 1.0f, 1e-4f) << w;
    }
    // Compared in world space: Santa must be at the seat after two seconds of driving, not only at
    // the moment he mounts.
    EXPECT_LT(glm::distance(santa->transform().position(), at("Cart/Seat").position()), 1e-4f)
        << "Santa rides along";

    hold(0, 0);
    seconds(0.1);
    EXPECT_TRUE(shown("HUD/GetOff"));
    EXPECT_FALSE(soundPlaying());
    EXPECT_TRUE(wheels("Wheels1").getBool("idle"));
    EXPECT_FLOAT_EQ(cart->m_MoveSpeedMultiplier, centaCartCharacter::kDriveSpeedFactor);
}

TEST_F(CartDrivingTest, RunModeTakesEffectOnlyWhileMoving) {
    mount();
    cart->run_in_placeOn();
    seconds(0.2);
    // The mode is already on here, yet the multiplier must keep its driving value until the stick
    // moves the cart.
    EXPECT_FLOAT_EQ(cart->m_MoveSpeedMultiplier, centaCartCharacter::kDriveSpeedFactor) << "standing";
    hold(0, 1);
    seconds(1);
    EXPECT_NEAR(speedOver(1), 6.0f * centaCartCharacter::kRunSpeedFactor, 0.4f);
    cart->run_in_placeOff();
    seconds(0.5);
    EXPECT_NEAR(speedOver(1), 6.0f * centaCartCharacter::kDriveSpeedFactor, 0.3f);
}

TEST_F(CartDrivingTest, PullingBackOnlyStopsAndSidewaysTurnsInPlace) {
    mount();
    hold(0, -1);
    frames(30, kStep);
    EXPECT_EQ(cart->m_ForwardAmount, 0.0f) << "no reverse";
    EXPECT_NEAR(at("Cart").position().z, 0.0f, 0.05f);

    hold(1, 0);
    frames(2, kStep);
    // The stick points a quarter turn to the right of the cart's heading, so the turn amount is
    // +pi/2 radians; left would be negative.
    EXPECT_NEAR(cart->m_TurnAmount, std::numbers::pi_v<float> / 2.0f, 1e-4f);
    const float before = yaw();
    frames(5, kStep);
    // The expected yaw is the turn amount (pi/2) times the stationary turn speed times the time of
    // 5 steps, in degrees as yaw() gives it.
    EXPECT_NEAR(yaw() - before, 5 * std::numbers::pi_v<float> / 2.0f * cart->m_StationaryTurnSpeed * kStep,
                0.05f);
    // The cart starts at x = 20, z = 0, and must still be there: turning in place may not carry it
    // along.
    EXPECT_LT(glm::length(engine::Vec3(at("Cart").position().x - 20.0f, 0, at("Cart").position().z)), 0.05f);
}

TEST_F(CartDrivingTest, WithoutACameraTheStickWorksInWorldAxes) {
    mount();
    // With no camera to steer by, the controller has to read the stick along the world's axes.
    component<centaCartController>("Cart").m_Cam.reset();
    at("Cart").setEulerAngles({0, 90, 0}); // facing world +x
    hold(0, 1);                            // world +z: to the cart's left
    frames(2, kStep);
    // Heading 90 degrees, wanted heading 0: the difference is -90 degrees, or -pi/2.
    EXPECT_NEAR(cart->m_TurnAmount, -std::numbers::pi_v<float> / 2.0f, 1e-3f);
}

TEST_F(CartDrivingTest, AfterAJumpTheGroundRayIsTheCartsOwnLength) {
    struct Case {
        bool cart;
        float rising;
    };
    for (Case c : {Case{false, ThirdPersonCharacter::kRisingGroundCheck},
                   Case{true, centaCartCharacter::kRisingGroundCheck}}) {
        SCOPED_TRACE(c.cart ? "cart" : "Santa");
        // Both branches load the level, since mount() starts it too, so the second case does not
        // inherit the first one's jump.
        c.cart ? mount() : startLevel();
        // The cast gives both branches of the conditional one common type, so the checks below
        // serve either character.
        CharacterLocomotion& character = c.cart ? static_cast<CharacterLocomotion&>(*cart) : *santa;
        stick().press("Jump");
        frames(3, kStep);
        EXPECT_FALSE(character.m_IsGrounded);
        // While rising, each character uses its own ray length; after landing both must be back at
        // 0.3.
        EXPECT_FLOAT_EQ(character.m_GroundCheckDistance, c.rising);
        seconds(3);
        EXPECT_TRUE(character.m_IsGrounded) << "landed";
        EXPECT_FLOAT_EQ(character.m_GroundCheckDistance, 0.3f);
    }
}

} // namespace
