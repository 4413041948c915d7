/*
 * Pins down the conventions of transforms and the rotation helpers: which way a positive turn
 * goes, how a parent's pose reaches its children, and what is kept on reparenting. Tests make
 * named objects in the fixture's engine and compare vectors within a tolerance, since turns leave
 * small rounding errors.
 */
#include "EngineFixture.h"

#include <glm/gtx/string_cast.hpp>

using namespace enginetest;
using engine::Quat;
using engine::Transform;
using engine::Vec3;
namespace math = engine::math;

namespace {

::testing::AssertionResult near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    // Measures the distance between the two points, so the tolerance covers all three axes
    // together.
    if (glm::length(actual - expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << glm::to_string(actual) << " is not " << glm::to_string(expected);
}

class TransformTest : public EngineTest {
protected:
    Transform& make(const std::string& name) { return engine.scenes().createObject(name).transform(); }
};

TEST_F(TransformTest, APositiveTurnAboutUpSwingsForwardTowardRight) {
    Transform& t = make("T");
    t.rotate(math::kUp, 90.0f);
    EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(t.right(), {0, 0, -1}));
    // Replaces the turn made above rather than adding to it, so only the pitch counts below.
    t.setEulerAngles({30, 0, 0});
    EXPECT_LT(t.forward().y, 0.0f) << "a positive pitch looks down";
}

TEST_F(TransformTest, ChildrenFollowTheirParentsPose) {
    Transform& parent = make("P");
    Transform& child = make("C");
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    child.setParent(&parent, false);
    child.setLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is doubled by the scale to (0, 0, 2), swung by 90° to (2, 0, 0),
    // then moved by the parent's 10 to 12.
    EXPECT_TRUE(near(child.position(), {12, 0, 0}));
    EXPECT_TRUE(near(child.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(child.inverseTransformPoint(child.position()), {0, 0, 0}));
    // A direction takes the turn but not the scale: the result has length 1 although the parent's
    // scale is 2.
    EXPECT_TRUE(near(parent.transformDirection({0, 0, 1}), {1, 0, 0}));
    EXPECT_TRUE(near(parent.inverseTransformDirection({1, 0, 0}), {0, 0, 1}));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
    Transform& seat = make("Seat");
    seat.setPosition({5, 1, 5});
    seat.setEulerAngles({0, 45, 0});
    Transform& kept = make("Kept");
    kept.setPosition({1, 0, 0});
    kept.setParent(&seat, true);
    EXPECT_TRUE(near(kept.position(), {1, 0, 0}));

    Transform& snapped = make("Snapped");
    snapped.setLocalPosition({1, 0, 0});
    snapped.setParent(&seat, false);
    EXPECT_TRUE(near(snapped.localPosition(), {1, 0, 0}));
    // The local numbers were kept, so the seat's position and turn now shift the world position.
    EXPECT_FALSE(near(snapped.position(), {1, 0, 0}));

    kept.setParent(nullptr, true);
    EXPECT_TRUE(near(kept.position(), {1, 0, 0}));
    EXPECT_EQ(kept.parent(), nullptr);
}

TEST_F(TransformTest, RotateAroundTurnsPositionAndOrientation) {
    Transform& camera = make("Camera");
    camera.setPosition({0, 2, -5});
    camera.lookAt(Vec3(0, 2, 0));
    camera.rotateAround({0, 0, 0}, math::kUp, 90.0f);
    // Forward swings toward right, so a point 5 behind the centre ends 5 to its left; the height
    // of 2 lies along the axis and stays.
    EXPECT_TRUE(near(camera.position(), {-5, 2, 0}));
    EXPECT_TRUE(near(camera.forward(), {1, 0, 0})) << "still facing the centre";
}

TEST_F(TransformTest, LookRotationAndSlerpAndMoveTowards) {
    Quat q = math::lookRotation({1, 0, 1});
    EXPECT_TRUE(near(q * math::kForward, glm::normalize(Vec3(1, 0, 1))));
    EXPECT_TRUE(near(q * math::kUp, {0, 1, 0}));
    EXPECT_TRUE(near(math::lookRotation({0, 0, 0}) * math::kForward, math::kForward))
        << "zero gives identity";

    Quat half = math::slerp(math::identity(), math::angleAxis(90, math::kUp), 0.5f);
    EXPECT_NEAR(math::angleBetween(half, math::identity()), 45.0f, 1e-3f);
    // A t of 2 must stop at q instead of turning on past it.
    EXPECT_NEAR(math::angleBetween(math::slerp(math::identity(), q, 2.0f), q), 0.0f, 1e-2f)
        << "t held within 0..1";

    EXPECT_TRUE(near(math::moveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
    // The target is nearer than the step of 3, so the result must be the target itself, without
    // overshoot or rounding.
    EXPECT_EQ(math::moveTowards({0, 0, 0}, {1e-6f, 0, 0}, 3), Vec3(1e-6f, 0, 0)) << "lands exactly";
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // The angles are compared as plain numbers, so toEuler must give 270 here and not the equal
    // turn −90.
    for (Vec3 angles : {Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(350, 5, 0)}) {
        EXPECT_TRUE(near(math::toEuler(math::euler(angles)), angles, 1e-2f)) << glm::to_string(angles);
    }
}

} // namespace
