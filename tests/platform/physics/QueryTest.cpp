/*
 * Builds small physics worlds out of boxes and characters, casts rays and spheres through them,
 * and checks the collider, distance, point and normal that come back, or that nothing does. A cast
 * returns an optional, so a test asserts that there is a hit before it reads one. The ground and
 * headroom tests go through helpers that measure from a character's feet, which are at its
 * transform position; the raycast tests mostly call the world directly. Some tests run steps
 * between set-up and query, others query at once.
 */
#include "PhysicsFixture.h"

using namespace physicstest;
using engine::TriggerQuery;

namespace {

constexpr Vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

// The ground check a character makes: from 0.1 above its feet, straight down, 0.1 long.
std::optional<engine::RaycastHit> groundRay(engine::PhysicsWorld& world, const Vec3& feet) {
    // Starting above the feet keeps the start out of the floor box, since a ray passes over a
    // collider it starts inside. The ray ends level with the feet, so there is no slack for a body
    // that rests higher.
    return world.raycast(feet + Vec3(0.0f, 0.1f, 0.0f), kDown, 0.1f);
}

class GroundRayTest : public PhysicsTest {};

TEST_F(GroundRayTest, FindsTheFloorUnderACharacterRestingOnItOnEveryStep) {
    BoxCollider& ground = floor();
    Rigidbody& santa = character("Santa", Vec3(0.0f, 0.3f, 0.0f));
    steps(50); // lands and settles
    for (int i = 0; i < 100; ++i) {
        steps(1);
        auto hit = groundRay(world(), santa.transform().position());
        ASSERT_TRUE(hit) << "step " << i << ", feet at " << santa.transform().position().y;
        EXPECT_EQ(hit->collider, &ground);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(hit->point.y, 0.0f, 0.01f);
    }
}

struct GroundCase {
    const char* name;
    float x;
    bool grounded;
};

class GroundRayOverEdgeTest : public PhysicsTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundRayOverEdgeTest, HitsTheFloorAndMissesOverTheGap) {
    floor(0.0f); // ends at x = 0
    Rigidbody& santa = character("Santa", Vec3(GetParam().x, 0.0f, 0.0f));
    // Kinematic, so the character stays at its x with its feet at 0 and does not drop through the
    // gap before the ray is cast.
    santa.setKinematic(true);
    steps(1);
    EXPECT_EQ(groundRay(world(), santa.transform().position()).has_value(), GetParam().grounded);
}

// The floor ends at x = 0, and the two middle cases are 0.01 to either side of it. The names
// become part of the test names, so gtest needs them unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Edge, GroundRayOverEdgeTest,
                         ::testing::Values(GroundCase{"OverFloor", -1.0f, true},
                                           GroundCase{"AtTheEdge", -0.01f, true},
                                           GroundCase{"JustPastTheEdge", 0.01f, false},
                                           GroundCase{"OverTheGap", 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroundRayTest, FindsTheGroundAcrossTheSeamOfTwoFloorBoxes) {
    floor(0.0f);
    // Centred at x = 5 and 10 wide, the box spans 0 to 10 and meets the first floor at x = 0; its
    // top is at -0.5 + 0.5 = 0, level with it.
    box("NextFloor", Vec3(5.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 20.0f));
    for (float x : {-0.001f, 0.0f, 0.001f}) {
        EXPECT_TRUE(groundRay(world(), Vec3(x, 0.0f, 0.0f))) << "at x = " << x;
    }
}

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, PassesOverTheColliderItStartsInside) {
    BoxCollider& inner = box("Inner", Vec3(0.0f), Vec3(2.0f));
    BoxCollider& wall = box("Wall", Vec3(0.0f, 0.0f, 5.0f), Vec3(4.0f, 4.0f, 1.0f));
    // The direction has length 2, yet the distance is in world units: the wall's near face is at 5
    // - 0.5 = 4.5, where counting in direction lengths would give 2.25.
    auto hit = world().raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 2.0f), 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &wall);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    // From outside, the same box is found.
    auto fromOutside = world().raycast(Vec3(0.0f, 0.0f, -3.0f), Vec3(0.0f, 0.0f, 1.0f), 10.0f);
    ASSERT_TRUE(fromOutside);
    EXPECT_EQ(fromOutside->collider, &inner);
}

TEST_F(RaycastTest, TreatsTriggersAsEmptyUnlessAsked) {
    BoxCollider& ground = floor();
    // The volume spans y = 0 to 2, so a ray from 5 meets its top after 3, ahead of the floor at 5.
    BoxCollider& volume = box("Volume", Vec3(0.0f, 1.0f, 0.0f), Vec3(2.0f), true);
    const Vec3 above(0.0f, 5.0f, 0.0f);
    auto plain = world().raycast(above, kDown, 10.0f);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->collider, &ground);
    auto withTriggers = world().raycast(above, kDown, 10.0f, TriggerQuery::Hit);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->collider, &volume);
    EXPECT_NEAR(withTriggers->distance, 3.0f, 1e-3f);
}

TEST_F(RaycastTest, StopsAtItsLengthAndRefusesAnEmptyDirection) {
    floor();
    EXPECT_FALSE(world().raycast(Vec3(0.0f, 2.0f, 0.0f), kDown, 1.99f));
    EXPECT_TRUE(world().raycast(Vec3(0.0f, 2.0f, 0.0f), kDown, 2.0f)); // just reaches it
    // A sphere of radius 0.5 touches the floor when its centre is 0.5 above it, so from 2 it
    // travels 1.5 and not 2.
    EXPECT_FALSE(world().sphereCast(Vec3(0.0f, 2.0f, 0.0f), 0.5f, kDown, 1.49f));
    EXPECT_TRUE(world().sphereCast(Vec3(0.0f, 2.0f, 0.0f), 0.5f, kDown, 1.5f));
    EXPECT_FALSE(world().raycast(Vec3(0.0f, 2.0f, 0.0f), Vec3(0.0f), 10.0f));
    EXPECT_FALSE(world().raycast(Vec3(0.0f, 2.0f, 0.0f), kDown, 0.0f));
}

TEST_F(RaycastTest, CollidersTakeTheScaleOfTheirObjectAndItsParents) {
    SceneObject& level = object("Level", Vec3(0.0f));
    level.transform().setLocalScale(Vec3(2.0f));
    SceneObject& house = object("House", Vec3(0.0f), &level);
    house.addComponent<BoxCollider>(); // 1 by 1 by 1, scaled to 2
    SceneObject& cart = object("Cart", Vec3(0.0f, 0.0f, 10.0f), &level);
    cart.addComponent<CapsuleCollider>(); // radius 0.5, height 2: scaled to 1 and 4
    cart.addComponent<Rigidbody>().setUseGravity(false);
    auto distanceDown = [&](const Vec3& from) {
        auto hit = world().raycast(from, kDown, 10.0f);
        return hit ? hit->distance : -1.0f;
    };
    // The scaled box has half size 1, so x = 0.9 is over it and its top is 5 - 1 = 4 away;
    // unscaled it would end at x = 0.5 and be missed. The capsule reaches 2 above its centre,
    // giving 5 - 2 = 3.
    EXPECT_NEAR(distanceDown(Vec3(0.9f, 5.0f, 0.0f)), 4.0f, 1e-3f);
    EXPECT_NEAR(distanceDown(Vec3(0.0f, 5.0f, 10.0f)), 3.0f, 1e-3f);
    level.transform().setLocalScale(Vec3(1.0f));
    steps(1);
    EXPECT_LT(distanceDown(Vec3(0.9f, 5.0f, 0.0f)), 0.0f); // the house shrank away from under the ray
    EXPECT_NEAR(distanceDown(Vec3(0.0f, 5.0f, 5.0f)), 4.0f, 1e-3f); // the cart came half way and shrank
}

TEST_F(RaycastTest, NamesWhichColliderOfABodyItHit) {
    SceneObject& cart = object("Cart", Vec3(0.0f, 5.0f, 0.0f));
    auto& left = cart.addComponent<BoxCollider>();
    left.setCenter(Vec3(-1.0f, 0.0f, 0.0f));
    auto& right = cart.addComponent<BoxCollider>();
    right.setCenter(Vec3(1.0f, 0.0f, 0.0f));
    cart.addComponent<Rigidbody>().setUseGravity(false);
    steps(1);
    auto leftHit = world().raycast(Vec3(-1.0f, 10.0f, 0.0f), kDown, 10.0f);
    auto rightHit = world().raycast(Vec3(1.0f, 10.0f, 0.0f), kDown, 10.0f);
    ASSERT_TRUE(leftHit && rightHit);
    EXPECT_EQ(leftHit->collider, &left);
    EXPECT_EQ(rightHit->collider, &right);
    EXPECT_EQ(leftHit->collider->attachedRigidbody(), cart.getComponent<Rigidbody>());
}

// The headroom test of a crouching character: a sphere of half its radius from just above its
// feet, straight up, over its standing height.
class HeadroomTest : public PhysicsTest {
protected:
    static constexpr float kRadius = 0.2f;

    std::optional<engine::RaycastHit> headroom(TriggerQuery triggers = TriggerQuery::Ignore) {
        const Vec3 feet = santa.transform().position();
        // The sphere starts with its lowest point at the feet, and its centre ends 0.2 + 1.8 = 2.0
        // above them. It starts inside the character's own capsule, which the cast passes over.
        return world().sphereCast(feet + Vec3(0.0f, kRadius, 0.0f), kRadius, kUp, 2.0f - kRadius, triggers);
    }

    // Crouched: its capsule halved, as under a low ceiling.
    HeadroomTest() {
        auto* capsule = santa.object().getComponent<CapsuleCollider>();
        capsule->setHeight(1.0f);
        capsule->setCenter(Vec3(0.0f, 0.5f, 0.0f));
    }

    BoxCollider& ground = floor();
    Rigidbody& santa = character("Santa", Vec3(0.0f, 0.0f, 0.0f));
};

TEST_F(HeadroomTest, FindsALowCeilingButNotTheFloorOrItsOwnCapsule) {
    EXPECT_FALSE(headroom());
    BoxCollider& ceiling = box("Ceiling", Vec3(0.0f, 1.6f, 0.0f), Vec3(4.0f, 0.2f, 4.0f)); // underside at 1.5
    steps(1);
    auto hit = headroom();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &ceiling);
    // The sphere's top starts at 0.4, two radii above the feet, so it meets the underside after
    // 1.5 - 0.4 = 1.1.
    EXPECT_NEAR(hit->distance, 1.5f - 2.0f * kRadius, 0.01f);
    EXPECT_NEAR(hit->normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 1.5f, 0.01f);
}

TEST_F(HeadroomTest, IgnoresATriggerWhenAskedAndHitsItOtherwise) {
    BoxCollider& ceiling = box("Ceiling", Vec3(0.0f, 1.6f, 0.0f), Vec3(4.0f, 0.2f, 4.0f));
    // The volume's underside at 1.1 is below the ceiling's at 1.5, so it is the nearer hit when
    // triggers count.
    BoxCollider& volume = box("Volume", Vec3(0.0f, 1.2f, 0.0f), Vec3(4.0f, 0.2f, 4.0f), true);
    steps(1);
    auto ignoring = headroom(TriggerQuery::Ignore);
    auto hitting = headroom(TriggerQuery::Hit);
    ASSERT_TRUE(ignoring && hitting);
    EXPECT_EQ(ignoring->collider, &ceiling);
    EXPECT_EQ(hitting->collider, &volume);
}

TEST_F(HeadroomTest, LeavesOutAColliderOnceItIsDisabled) {
    BoxCollider& ceiling = box("Ceiling", Vec3(0.0f, 1.6f, 0.0f), Vec3(4.0f, 0.2f, 4.0f));
    ASSERT_TRUE(headroom());
    // No step is run between the switch and the query: the collider has to leave and rejoin the
    // world within setEnabled itself.
    ceiling.setEnabled(false);
    EXPECT_FALSE(ceiling.inWorld());
    EXPECT_FALSE(headroom());
    ceiling.setEnabled(true);
    EXPECT_TRUE(headroom());
}

} // namespace
