/*
 * Checks what is left out of drawing and of the shadow map, and the placement data that such
 * decisions need. The same Frustum is fed first by the play camera's matrix and then by the sun's,
 * and boxes or particles are put inside, outside and across its edges. Further tests hold the
 * sun's square steady under small camera moves, and follow the world box and the stillness that a
 * SceneDrawList gives each mesh. Stillness is counted over successive builds of one list, so there
 * the number and order of build calls matter.
 */
#include "internal/Frustum.h"
#include "internal/ParticlePass.h"
#include "internal/SceneDrawList.h"
#include "internal/ShadowSquare.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/platform/ui/UiFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Bounds;
using engine::Frustum;
using engine::Vec3;

// The second argument is half the size. A centre at x 10.5 with a half of 1 spans 9.5 to 11.5,
// which puts it across the view's right edge at 10.26.
Bounds box(Vec3 centre, Vec3 half) {
    Bounds bounds;
    bounds.add(centre - half);
    bounds.add(centre + half);
    return bounds;
}

class CullingTest : public uitest::UiTest {
protected:
    // The play camera's kind: 60° high, 16:9, at the origin looking along +z.
    Frustum cameraView() {
        // Each call adds another camera object to the scene, so a test calls this once and keeps
        // the frustum.
        auto& camera = engine.scenes().createObject("Camera").addComponent<engine::Camera>();
        // This must be set before the projection is taken. With 100 m, the box centred at 110
        // starts at 109 and is out, while the one centred at 100 starts at 99 and is in.
        camera.farClip = 100.0f;
        return Frustum(camera.projectionMatrix(16.0f / 9.0f) * camera.viewMatrix());
    }
};

TEST_F(CullingTest, TheCameraSeesWhatIsAheadAndWhatStraddlesTheEdgesOfItsView) {
    const Frustum view = cameraView();
    struct Case {
        const char* what;
        Bounds bounds;
        bool seen;
    };
    // At 10 m ahead the view is 11.5 m high and 20.5 m wide.
    const Case cases[] = {
        {"ahead", box({0, 0, 10}, Vec3(1)), true},
        {"behind the camera", box({0, 0, -5}, Vec3(1)), false},
        {"around the camera", box({0, 0, 0}, Vec3(1)), true},
        {"far to the right", box({20, 0, 10}, Vec3(1)), false},
        {"straddling the right edge", box({10.5f, 0, 10}, Vec3(1)), true},
        {"above the view", box({0, 9, 10}, Vec3(1)), false},
        {"beyond the far clip", box({0, 0, 110}, Vec3(1)), false},
        {"straddling the far clip", box({0, 0, 100}, Vec3(1)), true},
        {"nothing at all", Bounds{}, false},
    };
    // The boxes have depth, and the view is widest at their far side. The box above spans y 8 to
    // 10, and even at z 11 the view reaches up only to 6.35, so no part of it is seen.
    for (const Case& c : cases) {
        EXPECT_EQ(view.intersects(c.bounds), c.seen) << c.what;
    }
}

TEST_F(CullingTest, OnlyTheParticlesTheCameraMaySeeAreDrawn) {
    const Frustum view = cameraView();
    // Each emitter keeps its particles where it stands: 0.4 m across, so their quads reach 0.28 m
    // from their centres whichever way they face. At 10 m ahead the view's right edge is at 10.26 m.
    struct Case {
        const char* what;
        Vec3 at;
        bool seen;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 10}, true},
        {"behind the camera", {0, 0, -10}, false},
        {"centre outside the right edge, quad across it", {10.45f, 0, 10}, true},
        {"quad wholly outside the right edge", {11.0f, 0, 10}, false},
    };
    for (const Case& c : cases) {
        auto& snow = engine.scenes().createObject(c.what).addComponent<engine::ParticleSystem>();
        snow.transform().setPosition(c.at);
        snow.startSpeed = {0.0f, 0.0f};
        snow.startSize = {0.4f, 0.4f};
        snow.lifetime = {5.0f, 5.0f};
        snow.rate = 10.0f;
        // One second at 10 a second with lives of 5 s: particles have been born and none has run
        // out yet.
        snow.advanceTime(1.0f);
        // The emitter's own count is the yardstick, so the test does not depend on exactly how
        // many a second yields.
        const std::size_t born = snow.sprites().size();
        ASSERT_GT(born, 0u) << c.what;
        const std::vector<std::vector<engine::ParticleInstance>> kinds =
            engine::ParticlePass::gather(engine.scenes(), view);
        // The particles share one place and size, so they are gathered together or not at all. At
        // x 10.45 the quads reach in to 10.17, inside the edge at 10.26; at 11.0 they reach only
        // 10.72.
        EXPECT_EQ(kinds.at(0).size(), c.seen ? born : 0u) << c.what;
        // The next gather looks at the whole scene, so this emitter must be off or its particles
        // would be counted with the next case's.
        snow.object().setActive(false);
    }
}

TEST_F(CullingTest, OnlyWhatStandsInTheSunsSquareCastsIntoTheShadowMap) {
    // Sun high in the south-east, camera looking along +z: the square's centre is 0.7 of its half
    // side ahead of the eye, on the ground.
    const Vec3 eye(0, 5, 0);
    const Frustum sun(engine::ShadowSquare::place(glm::normalize(Vec3(0.3f, 1, -0.3f)), eye, {0, 0, 1})
                          .sunViewProjection());
    // The boxes are placed from the centre and kReach rather than at fixed coordinates, so the
    // cases follow if the square's size changes.
    const Vec3 centre = engine::ShadowSquare::focusFor(eye, {0, 0, 1});
    const float reach = engine::ShadowSquare::kReach;
    EXPECT_TRUE(sun.intersects(box(centre + Vec3(0, 2, 0), Vec3(1))));
    // Height alone must not cull a caster: from 40 m up, its shadow lands some 12 m aside in x and
    // in z, 0.3 of the height each way.
    EXPECT_TRUE(sun.intersects(box(centre + Vec3(0, 40, 0), Vec3(1)))) << "high above, toward the sun";
    EXPECT_FALSE(sun.intersects(box(centre + Vec3(2.0f * reach, 2, 0), Vec3(1)))) << "beside the square";
    EXPECT_FALSE(sun.intersects(box(centre + Vec3(0, 2, -2.0f * reach), Vec3(1)))) << "behind the square";
    // With a half of 3 around reach + 1, the box spans reach - 2 to reach + 4 and so lies on both
    // sides of the edge.
    EXPECT_TRUE(sun.intersects(box(centre + Vec3(0, 2, reach + 1.0f), Vec3(3)))) << "straddling its far edge";
}

TEST_F(CullingTest, TheSunsSquareStaysPutWhileTheCameraMovesWithinAStep) {
    const Vec3 towardSun = glm::normalize(Vec3(0.3f, 0.6f, -0.5f));
    const Vec3 eye(10.4f, 5, -3.2f);
    const glm::mat4 square = engine::ShadowSquare::place(towardSun, eye, {0, 0, 1}).sunViewProjection();
    struct Case {
        std::string what;
        Vec3 eye;
        Vec3 forward;
        bool same;
    };
    // The square moves in steps of this many metres. The small moves below must stay within the
    // step this eye falls in, so another starting eye may need other offsets.
    const float step = engine::ShadowSquare::texelWorld() * engine::ShadowSquare::kStepTexels;
    const std::vector<Case> cases = {
        {"a few centimetres along the street", eye + Vec3(0, 0, 0.05f), {0, 0, 1}, true},
        {"a few centimetres aside", eye + Vec3(0.05f, 0, 0), {0, 0, 1}, true},
        {"bobbing up", eye + Vec3(0, 0.3f, 0), {0, 0, 1}, true},
        {"turned a little", eye, glm::normalize(Vec3(0.002f, 0, 1)), true},
        {"two steps along the street", eye + Vec3(0, 0, 2.0f * step), {0, 0, 1}, false},
    };
    for (const Case& c : cases) {
        // The matrices are compared exactly, without a tolerance: the slightest drift counts as a
        // changed square.
        EXPECT_EQ(engine::ShadowSquare::place(towardSun, c.eye, c.forward).sunViewProjection() == square,
                  c.same)
            << c.what;
    }
}

TEST_F(CullingTest, EachInstanceCarriesItsBoxInTheWorld) {
    auto& crate = engine.scenes().createObject("Crate").addComponent<engine::MeshRenderer>();
    crate.mesh = "box";
    crate.transform().setPosition({4, 0, 10});
    crate.transform().setLocalScale({2, 1, 1});
    // The scale applies before the turn, so the stretched x side ends up along z: 1 m either way
    // of z 10, and 0.5 m either way of x 4.
    crate.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    auto& pole = engine.scenes().createObject("Pole").addComponent<engine::MeshRenderer>();
    pole.mesh = "cylinder";

    engine::SceneDrawList list;
    const auto& batches = list.build(engine.scenes(), engine.log());
    ASSERT_EQ(batches.size(), 2u);
    const auto boundsOf = [&](const std::string& mesh) {
        for (const engine::MeshBatch& batch : batches) {
            if (batch.mesh == mesh) {
                // Placements and instances run in parallel, one of each per drawn thing. EXPECT is
                // used because ASSERT cannot return from a lambda that yields a value.
                EXPECT_EQ(batch.placements.size(), batch.instances.size());
                return batch.placements.at(0).bounds;
            }
        }
        throw std::runtime_error("no " + mesh);
    };
    // Turned a quarter round, the crate's 2 m side lies along z.
    const Bounds crateBounds = boundsOf("box");
    EXPECT_NEAR(crateBounds.min.x, 3.5f, 1e-4f);
    EXPECT_NEAR(crateBounds.max.x, 4.5f, 1e-4f);
    EXPECT_NEAR(crateBounds.min.z, 9.0f, 1e-4f);
    EXPECT_NEAR(crateBounds.max.z, 11.0f, 1e-4f);
    // The pole is neither moved nor scaled, so this is the mesh's own box: 2 m high and 1 m
    // across.
    const Bounds poleBounds = boundsOf("cylinder");
    EXPECT_NEAR(poleBounds.min.y, -1.0f, 1e-4f);
    EXPECT_NEAR(poleBounds.max.x, 0.5f, 1e-4f);
}

TEST_F(CullingTest, WhatNeverMovedIsStillAtOnceAndWhatMovedIsStillOnlyAfterAWhile) {
    // The return type is spelled out because plain deduction would drop the reference, and moving
    // the cart must reach the component in the scene.
    const auto renderer = [&](const std::string& name, const std::string& mesh) -> engine::MeshRenderer& {
        auto& made = engine.scenes().createObject(name).addComponent<engine::MeshRenderer>();
        made.mesh = mesh;
        return made;
    };
    renderer("House", "box");
    engine::MeshRenderer& cart = renderer("Cart", "sphere");
    engine::SceneDrawList list;
    // Each call builds the list anew and so counts as one more frame, whichever mesh is asked
    // about.
    const auto stillOf = [&](const std::string& mesh) {
        for (const engine::MeshBatch& batch : list.build(engine.scenes(), engine.log())) {
            if (batch.mesh == mesh) {
                return batch.placements.at(0).still;
            }
        }
        throw std::runtime_error("no " + mesh);
    };
    EXPECT_TRUE(stillOf("box"));
    EXPECT_TRUE(stillOf("sphere"));
    cart.transform().setPosition({0, 0, 1});
    // The build that first sees the move is number 1. If kStillFrames were 3, builds 1 and 2 would
    // find the sphere moving and the third, after the loop, would find it still.
    for (int build = 1; build < engine::SceneDrawList::kStillFrames; ++build) {
        ASSERT_FALSE(stillOf("sphere")) << "build " << build;
    }
    EXPECT_TRUE(stillOf("sphere"));
    cart.transform().setPosition({0, 0, 2});
    EXPECT_FALSE(stillOf("sphere"));
    // Stillness is kept for each thing on its own: the cart's moves do not restart the house's
    // count.
    EXPECT_TRUE(stillOf("box"));
    // A preview's meshes are drawn apart and never counted.
    EXPECT_FALSE(
        list.buildUnder(engine.scenes(), cart.transform(), engine.log()).at(0).placements.at(0).still);
}

} // namespace
