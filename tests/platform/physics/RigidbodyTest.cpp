/*
 * Drives rigid bodies with velocities, forces, torques and direct moves of their transform, runs
 * fixed steps and compares the resulting motion with values worked out by hand. The numbers rest
 * on a step of 0.02 seconds and a default mass of 1, so 50 steps are one second. The parameterised
 * suites put the same kind of body through a table of pushes or force modes. Later tests cover how
 * a body follows its parent and moves made by code, and how resizing, sleeping and switching off
 * take effect.
 */
#include "PhysicsFixture.h"

#include <functional>

using namespace physicstest;
using engine::AxisFlags;
using engine::ForceMode;
using engine::Quat;

namespace {

constexpr Vec3 kDown{0.0f, -1.0f, 0.0f};

class RigidbodyTest : public PhysicsTest {
protected:
    // A unit box body floating where it is put.
    Rigidbody& crate(const std::string& name, const Vec3& position, SceneObject* parent = nullptr) {
        SceneObject& o = object(name, position, parent);
        o.addComponent<BoxCollider>();
        return o.addComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, AKinematicBodyIgnoresVelocityAndFallsOnceMadeDynamic) {
    Rigidbody& sack = crate("Sack", Vec3(0.0f, 5.0f, 0.0f));
    sack.setKinematic(true);
    sack.setVelocity(Vec3(3.0f, 0.0f, 0.0f));
    // The impulse must be dropped, not stored: if it were kept, the body would fly upward once
    // made dynamic.
    sack.addForce(Vec3(0.0f, 100.0f, 0.0f), ForceMode::Impulse);
    steps(10);
    EXPECT_EQ(sack.transform().position(), Vec3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(sack.velocity(), Vec3(0.0f));

    sack.setKinematic(false);
    EXPECT_EQ(sack.velocity(), Vec3(0.0f)); // from rest
    steps(10);
    EXPECT_LT(sack.transform().position().y, 5.0f - 0.5f * 9.81f * 0.2f * 0.2f + 0.05f);
    EXPECT_NEAR(sack.velocity().y, -9.81f * 0.2f, 0.05f);
    EXPECT_NEAR(sack.transform().position().x, 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, AKinematicBodyMovedByItsTransformReadsThatMotionAsVelocity) {
    Rigidbody& platform = crate("Platform", Vec3(0.0f));
    platform.setKinematic(true);
    steps(1);
    platform.transform().setPosition(Vec3(0.1f, 0.0f, 0.0f));
    steps(1);
    // A move of 0.1 within one step of 0.02 reads as a speed of 5; a step without a move reads as
    // 0 again.
    EXPECT_NEAR(platform.velocity().x, 0.1f / kStep, 1e-3f);
    steps(1);
    EXPECT_NEAR(platform.velocity().x, 0.0f, 1e-5f);
}

// One row of the rotation table: the axes held, the push to apply and whether the body should end
// up turned.
struct Push {
    const char* name;
    AxisFlags frozen;
    std::function<void(Rigidbody&)> push;
    bool turns;
};

class FrozenRotationTest : public RigidbodyTest, public ::testing::WithParamInterface<Push> {};

TEST_P(FrozenRotationTest, TurnsOnlyAboutFreeAxes) {
    Rigidbody& santa = crate("Santa", Vec3(0.0f));
    santa.setUseGravity(false);
    santa.setFreezeRotation(GetParam().frozen);
    steps(1);
    for (int i = 0; i < 10; ++i) {
        // A force lasts for a single step, so it is applied anew before each one.
        GetParam().push(santa);
        steps(1);
    }
    const float turned = engine::math::angleBetween(santa.transform().rotation(), engine::math::identity());
    if (GetParam().turns) {
        EXPECT_GT(turned, 1.0f);
    } else {
        EXPECT_NEAR(turned, 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(santa.angularVelocity()), 0.0f, 1e-5f);
    }
}

// The arm of 0.5 along x and the force of 20 along z give a torque of 10 about y, in the negative
// sense.
void pushOffCentre(Rigidbody& body) {
    // Forward, at a point off to the right: a turn about up, and a shove forward.
    body.addForceAtPosition(Vec3(0.0f, 0.0f, 20.0f), body.worldCenterOfMass() + Vec3(0.5f, 0.0f, 0.0f));
}
void twistAboutUp(Rigidbody& body) {
    body.addTorque(Vec3(0.0f, 5.0f, 0.0f));
}
void twistAboutRight(Rigidbody& body) {
    body.addTorque(Vec3(5.0f, 0.0f, 0.0f));
}

// The last two rows hold the same axis, y, and differ in the twist, which shows that freezing one
// axis leaves another free.
INSTANTIATE_TEST_SUITE_P(
    Pushes, FrozenRotationTest,
    ::testing::Values(Push{"FreeOffCentreForce", {}, pushOffCentre, true},
                      Push{"FrozenOffCentreForce", AxisFlags::all(), pushOffCentre, false},
                      Push{"FrozenTorque", AxisFlags::all(), twistAboutUp, false},
                      Push{"UpFrozenTwistAboutUp", {false, true, false}, twistAboutUp, false},
                      Push{"UpFrozenTwistAboutRight", {false, true, false}, twistAboutRight, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, AFrozenBodyStillMovesUnderAnOffCentreForce) {
    Rigidbody& santa = crate("Santa", Vec3(0.0f));
    santa.setUseGravity(false);
    santa.setFreezeRotation(AxisFlags::all());
    pushOffCentre(santa);
    steps(1);
    // Freezing drops the turning part of the push and keeps the whole linear part: 20 * 0.02 = 0.4
    // on a mass of 1.
    EXPECT_NEAR(santa.velocity().z, 20.0f * kStep, 1e-4f);
}

struct ModeCase {
    ForceMode mode;
    float velocityAfterOneStep; // for a push of 2 on a body of mass 2
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, ChangesVelocityByItsRule) {
    Rigidbody& body = crate("Body", Vec3(0.0f));
    body.setMass(2.0f);
    body.setUseGravity(false);
    body.addForce(Vec3(2.0f, 0.0f, 0.0f), GetParam().mode);
    steps(1);
    EXPECT_NEAR(body.velocity().x, GetParam().velocityAfterOneStep, 1e-5f);
    steps(1); // nothing is carried into the next step
    EXPECT_NEAR(body.velocity().x, GetParam().velocityAfterOneStep, 1e-5f);
}

// Force and Acceleration are spread over the step, while Impulse and VelocityChange act whole;
// Force and Impulse are divided by the mass. For a push of 2 on a mass of 2 that gives 0.02, 0.04,
// 1 and 2.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{ForceMode::Force, 1.0f * 0.02f},
                                           ModeCase{ForceMode::Acceleration, 2.0f * 0.02f},
                                           ModeCase{ForceMode::Impulse, 1.0f},
                                           ModeCase{ForceMode::VelocityChange, 2.0f}));

TEST_F(RigidbodyTest, GravityIsTheWorldsUnlessTheBodyOptsOut) {
    Rigidbody& falling = crate("Falling", Vec3(0.0f));
    Rigidbody& floating = crate("Floating", Vec3(5.0f, 0.0f, 0.0f));
    floating.setUseGravity(false);
    // Set after the bodies exist, so the new gravity has to reach bodies already in the world.
    // Fifty steps make one second, hence a speed of -2.
    world().setGravity(Vec3(0.0f, -2.0f, 0.0f));
    steps(50);
    EXPECT_NEAR(falling.velocity().y, -2.0f, 1e-3f);
    EXPECT_EQ(floating.velocity(), Vec3(0.0f));
    floating.setUseGravity(true);
    steps(50);
    EXPECT_NEAR(floating.velocity().y, -2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, DragSlowsByItsShareOfEachStep) {
    Rigidbody& body = crate("Body", Vec3(0.0f));
    body.setUseGravity(false);
    body.setDrag(5.0f);
    body.setVelocity(Vec3(1.1f, 0.0f, 0.0f));
    steps(1);
    // 1.1 / (1 + 5 * 0.02) = 1.0: the drag divides the speed, so a larger drag slows the body more
    // but does not reverse it.
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, AKinematicBodyRidesItsMovingParent) {
    // The cart falls under physics; the sack lies on it, kinematic, overlapping the cart's own box.
    Rigidbody& cart = crate("Cart", Vec3(0.0f, 10.0f, 0.0f));
    Rigidbody& sack = crate("Sack", Vec3(0.0f), &cart.object());
    // Centres 0.8 apart with half heights of 0.5 overlap by 0.2, which would push two colliding
    // bodies apart.
    sack.transform().setLocalPosition(Vec3(0.0f, 0.8f, 0.0f));
    sack.setKinematic(true);
    steps(25);
    const Vec3 cartAt = cart.transform().position();
    EXPECT_LT(cartAt.y, 9.0f);
    EXPECT_NEAR(cart.velocity().y, -9.81f * 0.5f, 0.05f); // a free fall: the sack does not push it
    EXPECT_NEAR(cart.velocity().x, 0.0f, 1e-5f);
    EXPECT_EQ(sack.transform().localPosition(), Vec3(0.0f, 0.8f, 0.0f));
    // And the world finds the sack where it now is.
    auto hit = world().raycast(Vec3(0.0f, 20.0f, 0.0f), kDown, 30.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->attachedRigidbody(), &sack);
    EXPECT_NEAR(hit->point.y, cartAt.y + 0.8f + 0.5f, 0.3f); // lagging the cart by at most one step's fall
}

TEST_F(RigidbodyTest, ADynamicBodyUnderAParentEndsUpWherePhysicsPutsIt) {
    SceneObject& dropPosition = object("DropPosition", Vec3(10.0f, 5.0f, 0.0f));
    // The parent is turned so that mixing up world and local coordinates would show as a shift in
    // x or z.
    dropPosition.transform().setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    Rigidbody& sack = crate("Sack", Vec3(10.0f, 5.0f, 2.0f), &dropPosition);
    steps(25);
    const Vec3 at = sack.transform().position();
    EXPECT_NEAR(at.x, 10.0f, 1e-4f);
    EXPECT_NEAR(at.z, 2.0f, 1e-4f);
    EXPECT_NEAR(at.y, 5.0f + sack.velocity().y * 0.5f / 2.0f, 0.1f);
}

TEST_F(RigidbodyTest, ABodyMovedByCodeCarriesOnFromThere) {
    Rigidbody& body = crate("Body", Vec3(0.0f));
    body.setUseGravity(false);
    body.setVelocity(Vec3(1.0f, 0.0f, 0.0f));
    steps(5);
    body.transform().setPosition(Vec3(0.0f, 3.0f, 0.0f));
    steps(1);
    // The five earlier steps had carried x to 0.1; the move resets it to 0 and the next step adds
    // 0.02, with the velocity untouched.
    EXPECT_NEAR(body.transform().position().x, kStep, 1e-5f);
    EXPECT_NEAR(body.transform().position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, AResizedCapsuleTakesEffectAtOnce) {
    floor();
    Rigidbody& santa = character("Santa", Vec3(0.0f));
    auto& capsule = *santa.object().getComponent<CapsuleCollider>();
    auto rayAt = [&](float height) {
        return world().raycast(Vec3(-3.0f, height, 0.0f), Vec3(1.0f, 0.0f, 0.0f), 6.0f).has_value();
    };
    steps(5);
    EXPECT_TRUE(rayAt(1.5f));
    capsule.setHeight(capsule.height() * 0.5f);
    // Height and centre shrink together so that the bottom, centre - height / 2, stays at the
    // feet: 1 - 1 = 0 before and 0.5 - 0.5 = 0 after. The top drops from 2 to 1, so the ray at 1.5
    // misses without a step being run.
    capsule.setCenter(capsule.center() * 0.5f);
    EXPECT_FALSE(rayAt(1.5f));
    EXPECT_TRUE(rayAt(0.5f));
    steps(20);
    EXPECT_NEAR(santa.transform().position().y, 0.0f, 1e-3f); // stays standing where it was
    capsule.setHeight(2.0f);
    capsule.setCenter(Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(rayAt(1.5f));
}

TEST_F(RigidbodyTest, CollidersJoinAndLeaveTheirBodyInAnyOrder) {
    floor();
    SceneObject& o = object("Sack", Vec3(0.0f, 3.0f, 0.0f));
    Rigidbody& body = o.addComponent<Rigidbody>();
    BoxCollider& shape = o.addComponent<BoxCollider>(); // after the body
    EXPECT_EQ(shape.attachedRigidbody(), &body);
    steps(100);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.01f); // came to rest on its box

    body.setEnabled(false); // the box stays, as a static collider
    EXPECT_EQ(shape.attachedRigidbody(), nullptr);
    auto hit = world().raycast(Vec3(0.0f, 5.0f, 0.0f), kDown, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &shape);
    body.setEnabled(true);
    EXPECT_EQ(shape.attachedRigidbody(), &body);
}

TEST_F(RigidbodyTest, ARestingBodySleepsUntilPushedOrUntilItsFloorGoes) {
    BoxCollider& ground = floor();
    Rigidbody& crateBody = crate("Crate", Vec3(0.0f, 0.6f, 0.0f));
    steps(200);
    EXPECT_TRUE(crateBody.isSleeping());
    crateBody.addForce(Vec3(0.0f, 0.0f, 3.0f), ForceMode::VelocityChange);
    // Waking happens inside addForce, before a step runs.
    EXPECT_FALSE(crateBody.isSleeping());
    steps(200);
    EXPECT_GT(crateBody.transform().position().z, 0.5f);
    ASSERT_TRUE(crateBody.isSleeping());
    ground.setEnabled(false);
    steps(10);
    // At rest the centre is at 0.5; a body left asleep would still hang there, while ten steps of
    // falling take it to about 0.3.
    EXPECT_LT(crateBody.transform().position().y, 0.4f); // falling
}

TEST_F(RigidbodyTest, ASwitchedOffBodyLeavesTheWorldAndComesBackAtRest) {
    Rigidbody& body = crate("Body", Vec3(0.0f, 5.0f, 0.0f));
    steps(20);
    body.object().setActive(false);
    EXPECT_FALSE(body.inWorld());
    const Vec3 at = body.transform().position();
    steps(20);
    EXPECT_EQ(body.transform().position(), at);
    EXPECT_FALSE(world().raycast(Vec3(0.0f, 20.0f, 0.0f), kDown, 30.0f));
    body.object().setActive(true);
    // Twenty steps of falling had brought the speed to about 3.9; it is not restored.
    EXPECT_EQ(body.velocity(), Vec3(0.0f));
    EXPECT_TRUE(world().raycast(Vec3(0.0f, 20.0f, 0.0f), kDown, 30.0f));
}

} // namespace
