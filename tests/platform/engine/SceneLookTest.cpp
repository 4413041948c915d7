/*
 * Checks where the light stands through the day and which look wins when a scene holds several.
 * The first test asks a static function that needs only the hour. The second builds objects in the
 * fixture's engine and asks again after each change, so its steps lean on the state the earlier
 * ones left.
 */
#include "EngineFixture.h"

#include "platform/engine/SceneLook.h"

#include <cmath>

using namespace enginetest;

namespace {

class SceneLookTest : public EngineTest {};

float elevationDegrees(engine::Vec3 toward) {
    // The arcsine of y is the elevation only for a vector of length 1, which the test checks as
    // well.
    return glm::degrees(std::asin(toward.y));
}

TEST_F(SceneLookTest, TheSunRisesInPlusXStandsHighestTowardMinusZAtNoonAndSetsInMinusX) {
    const struct {
        float hours;
        float elevation;     // degrees
        engine::Vec3 across; // where it stands on the ground plane, roughly
    } cases[] = {
        {6.0f, 6.0f, {1, 0, 0}},    // sunrise: never below 6°, shadows stay on the street
        {12.0f, 65.0f, {0, 0, -1}}, // noon
        {18.0f, 6.0f, {-1, 0, 0}},  // sunset
        {30.0f, 6.0f, {1, 0, 0}},   // the next day's sunrise
        {9.0f, 45.96f, {0.707f, 0, -0.707f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        const engine::Vec3 toward = engine::SceneLook::towardSunAt(c.hours);
        EXPECT_NEAR(glm::length(toward), 1.0f, 1e-5f);
        EXPECT_NEAR(elevationDegrees(toward), c.elevation, 0.05f);
        // Dropping y leaves the compass direction. The division by length works because the
        // highest case stands at 65°, so the flat part never shrinks to zero.
        const engine::Vec3 flat = glm::normalize(engine::Vec3(toward.x, 0.0f, toward.z));
        EXPECT_NEAR(flat.x, c.across.x, 1e-3f);
        EXPECT_NEAR(flat.z, c.across.z, 1e-3f);
    }
    // At night the moon stands high and still, whatever the hour.
    const engine::Vec3 moon = engine::SceneLook::towardSunAt(23.0f);
    EXPECT_GT(elevationDegrees(moon), 45.0f);
    // Compared exactly, not nearly: 2 and 23 o'clock must give the very same vector.
    EXPECT_EQ(engine::SceneLook::towardSunAt(2.0f), moon);
}

TEST_F(SceneLookTest, TheLookThatHoldsIsTheEnabledOneOfHighestPriorityOnAnActiveObjectAndOfEqualOnesTheLast) {
    EXPECT_EQ(engine::SceneLook::current(engine.scenes()), nullptr);
    auto& scene = engine.scenes().createObject("Scene").addComponent<engine::SceneLook>();
    auto& level1 = engine.scenes().createObject("Level1").addComponent<engine::SceneLook>();
    auto& level2 = engine.scenes().createObject("Level2").addComponent<engine::SceneLook>();
    // All three still have the same priority, so the last one made holds.
    EXPECT_EQ(engine::SceneLook::current(engine.scenes()), &level2);

    level2.object().setActive(false);
    EXPECT_EQ(engine::SceneLook::current(engine.scenes()), &level1);
    scene.priority = 1;
    EXPECT_EQ(engine::SceneLook::current(engine.scenes()), &scene);
    // This switches off the component, not its object. Level2 is still inactive, so the choice
    // falls back to Level1.
    scene.setEnabled(false);
    EXPECT_EQ(engine::SceneLook::current(engine.scenes()), &level1);
}

} // namespace
