/*
 * Checks that objects blocking the view from a camera to its targets turn partly transparent, and
 * turn opaque again once the view is clear. Each test moves or deactivates the camera, runs frames
 * where the fade needs time, and reads the alpha of the renderers' materials.
 */
#include "tests/gameplay/GameplayFixture.h"

#include "Levels/internal/SightLineFade.h"
#include "platform/engine/MeshRenderer.h"

using namespace gameplaytest;

namespace {

// A child and Santa (whose own capsule never counts as a blocker) in front of a house; a camera that
// keeps both in sight; a neighbour off every line of sight; a trigger volume, which blocks nothing.
class SightLineFadeTest : public GameplayFixture {
protected:
    // The house has its collider on the parent and its renderer on the child Look, so fading must
    // reach renderers below the collider. From the first camera position the line to the child
    // crosses Area and passes Santa's place about 0.94 m up, so both would fade if they counted as
    // blockers.
    void SetUp() override {
        load(R"({"scene": "Sight", "objects": [
          {"name": "Child", "transform": {"position": [0, 0, 0]}},
          {"name": "Santa", "transform": {"position": [0, 0, -1.5]},
           "components": [{"type": "CapsuleCollider", "center": [0, 1, 0]}, {"type": "MeshRenderer"}]},
          {"name": "House", "transform": {"position": [0, 2, 5], "scale": [7, 4, 5]},
           "components": [{"type": "BoxCollider"}],
           "children": [{"name": "Look", "components": [{"type": "MeshRenderer"}]}]},
          {"name": "Neighbour", "transform": {"position": [20, 2, 5], "scale": [6, 4, 6]},
           "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer"}]},
          {"name": "Area", "transform": {"position": [0, 1.5, -4]},
           "components": [{"type": "BoxCollider", "isTrigger": true, "size": [5, 3, 4]}, {"type": "MeshRenderer"}]},
          {"name": "Camera", "transform": {"position": [0, 5, -8]},
           "components": [{"type": "SightLineFade", "Targets": ["Child", "Santa"], "FadedAlpha": 0.2, "FadeSpeed": 4}]}]})");
        frames(1);
    }
    float alpha(const std::string& path) { return component<engine::MeshRenderer>(path).material.color.a; }
    void cameraAt(engine::Vec3 position) { object("Camera").transform().setPosition(position); }
};

TEST_F(SightLineFadeTest, WhatStandsBetweenTheCameraAndItsTargetsFadesAndComesBackWhenTheLineIsClear) {
    seconds(1);
    EXPECT_FLOAT_EQ(alpha("House/Look"), 1.0f) << "in front of the house nothing stands between";
    EXPECT_FLOAT_EQ(alpha("Area"), 1.0f) << "a trigger volume blocks no view";
    EXPECT_FLOAT_EQ(alpha("Santa"), 1.0f) << "a target never fades, though it stands in the other's way";

    cameraAt({0, 5, 12}); // behind the house
    // Six frames are a tenth of a second, which catches the alpha between 1 and 0.2. A second
    // later it must have settled on 0.2, not merely be close to it.
    frames(6);
    EXPECT_LT(alpha("House/Look"), 1.0f) << "it fades, not at once";
    EXPECT_GT(alpha("House/Look"), 0.2f);
    seconds(1);
    EXPECT_FLOAT_EQ(alpha("House/Look"), 0.2f);
    EXPECT_FLOAT_EQ(alpha("Neighbour"), 1.0f);

    // A sight line that starts inside a box never enters it from outside, so this case needs a
    // check of its own.
    cameraAt({0, 3, 5}); // inside the house's walls
    seconds(0.5);
    EXPECT_FLOAT_EQ(alpha("House/Look"), 0.2f) << "a camera inside a blocker still sees through it";

    cameraAt({0, 5, -8});
    seconds(1);
    EXPECT_FLOAT_EQ(alpha("House/Look"), 1.0f);
}

TEST_F(SightLineFadeTest, SwitchingTheCameraOffShowsEverythingFadedAtOnce) {
    cameraAt({0, 5, 12});
    seconds(1);
    ASSERT_FLOAT_EQ(alpha("House/Look"), 0.2f);
    // No frame runs before the check, so the alpha has to be restored by the deactivation itself
    // and not by a later update.
    object("Camera").setActive(false);
    EXPECT_FLOAT_EQ(alpha("House/Look"), 1.0f);
}

} // namespace
