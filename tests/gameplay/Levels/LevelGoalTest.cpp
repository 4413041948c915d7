/*
 * Checks what happens when a level is won and when a child walks to its place, on a running
 * engine. A scene built as JSON holds two levels under one Game_Manager; start() loads it,
 * deactivates the chosen timeline and runs a frame, and the tests then act through the manager, a
 * goal or a child they activate. Results are read back from components, object activity and the
 * preference store. Both levels begin inactive, so start() has to come before anything else in a
 * test.
 */
#include "tests/gameplay/GameplayFixture.h"

#include "Levels/internal/level2.h"
#include "characters/ThirdPersonCharacter.h"
#include "gameplay/Game_Manager.h"
#include "gameplay/Levels/children.h"
#include "gameplay/Levels/level1.h"
#include "gameplay/Levels/moving_script.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "shared/PrefKeys.h"

#include <glm/gtx/norm.hpp>

using namespace gameplaytest;

namespace {

// Two levels, each with its goal, its child (walking to a spot 2 m ahead at 1 m/s) and its win
// camera; a player to be told which goal is on; the level manager around them.
std::string goalScene(const std::string& secondGoal = "level1") {
    // The second level differs from the first in two ways: its component type is the placeholder
    // SECOND_GOAL, and its child already stands on its spot, while the first child has 2 m to go.
    // Paths run from the scene root, except under Far, where "." and "../Spot" are relative to the
    // child.
    std::string scene = R"({"scene": "Goals", "objects": [
      {"name": "GM", "components": [{"type": "Game_Manager", "screens": ["S/0", "S/1", "S/2", "S/3"],
        "Levels": ["L/0", "L/1"], "LevelMainCharacters": ["L/0/Child", "L/1/Child"],
        "TimeLineCameras": [], "TimeLines": [], "SkipButton": "UI/Skip", "FadeScreen": "UI/Fade",
        "MainCamera": "MainCamera", "Canvas": "UI", "HUDCanvas": "HUD", "TimeBar": "UI/TimeBar",
        "AccomplishmentSound": "Win"}]},
      {"name": "MainCamera", "tag": "MainCamera", "transform": {"position": [0, 5, -8], "rotation": [20, 0, 0]},
       "components": [{"type": "Camera"}]},
      {"name": "Player", "components": [{"type": "ThirdPersonCharacter"}]},
      {"name": "S", "children": [{"name": "0"}, {"name": "1"}, {"name": "2"}, {"name": "3"}]},
      {"name": "L", "children": [
        {"name": "0", "active": false, "components": [{"type": "level1", "MainCharacter": "L/0/Child",
           "RotatingCamera": "L/0/WinCamera", "mainCamera": "MainCamera", "Gift_Particle": "L/0/Marker"}],
         "children": [
           {"name": "Child", "active": false, "transform": {"position": [0, 0, 0]},
            "components": [{"type": "Animator", "controller": "animators/child.json"},
                           {"type": "moving_script", "banim": "L/0/Child", "speed": 1, "target1": "L/0/Spot"},
                           {"type": "children"}]},
           {"name": "Spot", "transform": {"position": [0, 0, 2]}},
           {"name": "WinCamera", "active": false},
           {"name": "Marker"}]},
        {"name": "1", "active": false, "components": [{"type": "SECOND_GOAL", "MainCharacter": "L/1/Child",
           "RotatingCamera": "L/1/WinCamera", "mainCamera": "MainCamera"}],
         "children": [
           {"name": "Child", "active": false, "transform": {"position": [10, 0, 0]},
            "components": [{"type": "Animator", "controller": "animators/child.json"},
                           {"type": "moving_script", "banim": "L/1/Child", "speed": 1, "target1": "L/1/Spot"},
                           {"type": "children"}]},
           {"name": "Spot", "transform": {"position": [10, 0, 0]}},
           {"name": "WinCamera", "active": false}]}]},
      {"name": "UI", "children": [{"name": "Skip", "active": false},
        {"name": "Fade", "active": false, "components": [{"type": "Image"}, {"type": "fadeInOut"}]},
        {"name": "TimeBar", "components": [{"type": "Image"}]}]},
      {"name": "HUD"},
      {"name": "Far", "transform": {"position": [229.5, 0, 40.6], "rotation": [0, 31.3, 0]}, "children": [
        {"name": "Child", "active": false, "transform": {"position": [0, 0, 2.6]},
         "components": [{"type": "Animator", "controller": "animators/child.json"},
                        {"type": "moving_script", "banim": ".", "speed": 1.2, "target1": "../Spot"}]},
        {"name": "Spot", "transform": {"position": [0, 0, 0.8]}}]},
      {"name": "Win", "components": [{"type": "AudioSource", "clip": "win"}]}]})";
    // The 11 is the length of SECOND_GOAL and has to change with it. If the placeholder is
    // missing, find gives npos and replace throws std::out_of_range.
    scene.replace(scene.find("SECOND_GOAL"), 11, secondGoal);
    return scene;
}

class LevelGoalTest : public GameplayFixture {
protected:
    // The first frame lets the components start before the timeline is deactivated; the second
    // does the same for the level this switches on, so a test can check the level right after
    // start(). The manager is looked up again on each call because the loaded scene brings its
    // own.
    void start(int level, const std::string& secondGoal = "level1") {
        load(goalScene(secondGoal));
        manager = &component<Game_Manager>("GM");
        frames(1);
        manager->DeactivateTimeLine(level);
        frames(1);
    }
    engine::Animator& childAnimator(int level) {
        return component<engine::Animator>("L/" + std::to_string(level) + "/Child");
    }

    Game_Manager* manager = nullptr;
};

// Both levels carry a level1, so comparing addresses proves that the player was given the goal of
// the started level, index 1, and not the one in the inactive L/0.
TEST_F(LevelGoalTest, TheStartingLevelTellsThePlayerItsGoal) {
    start(1);
    EXPECT_EQ(component<ThirdPersonCharacter>("Player").Level1.get(), &component<level1>("L/1"));
}

// No frame runs between GiftGiven() and the first group of checks, so the sound, the animation
// flags, the count and the camera switch all have to happen inside the call.
TEST_F(LevelGoalTest, AHandedOverGiftWinsTheCurrentLevelOnly) {
    start(1);
    manager->GiftGiven();
    auto& goal = component<level1>("L/1");
    EXPECT_EQ(goal.GiftGiven, 1);
    EXPECT_EQ(component<level1>("L/0").GiftGiven, 0);
    EXPECT_TRUE(component<engine::AudioSource>("Win").isPlaying());
    EXPECT_TRUE(childAnimator(1).getBool("Win-anim"));
    EXPECT_FALSE(childAnimator(1).getBool("Idle"));
    // Level index 1 is reported as 2, yet the new store ends at 1: the count moves up one step and
    // does not jump to the reported number.
    EXPECT_EQ(store->getInt(PrefKeys::LevelsCleared), 1) << "level 1 reported as 2 raises the count by one";
    engine::Transform& win = object("L/1/WinCamera").transform();
    EXPECT_TRUE(win.object().activeSelf());
    EXPECT_EQ(win.position(), object("MainCamera").transform().position());
    EXPECT_TRUE(component<engine::Camera>("MainCamera").enabled());

    // The cleared screen and the coins are looked for only after 306 frames (5.1 s at 60 per
    // second), so they may follow the win with a delay.
    seconds(5.1);
    EXPECT_EQ(manager->currentScreen, Game_Manager::kClearedScreen);
    EXPECT_EQ(store->getInt(PrefKeys::Coins), Game_Manager::kClearReward);

    manager->GiftGiven(); // a second delivery wins again and reports again
    EXPECT_EQ(goal.GiftGiven, 2);
    EXPECT_EQ(win.position(), object("MainCamera").transform().position()) << "the win camera starts over";
    seconds(5.1);
    EXPECT_EQ(store->getInt(PrefKeys::Coins), 2 * Game_Manager::kClearReward);
}

TEST_F(LevelGoalTest, TheWinCameraCirclesTheChildAtItsSpeed) {
    for (float speed : {-10.0f, 0.0f}) {
        // Reloading gives each speed an unused win camera. The goal has to be fetched after this
        // call, since it belongs to the new scene.
        start(1);
        auto& goal = component<level1>("L/1");
        goal.RotationSpeed = speed;
        // The centre of the circle is read once, before the win. It stays valid for the nine
        // seconds because this child's spot is where it already stands.
        const engine::Vec3 child = object("L/1/Child").transform().position();
        const engine::Vec3 camera = object("MainCamera").transform().position();
        manager->GiftGiven();
        seconds(9); // a quarter turn at -10 degrees per second, measured at the child's height
        const engine::Vec3 now = object("L/1/WinCamera").transform().position();
        const engine::Vec3 from = camera - child;
        const engine::Vec3 to = now - child;
        EXPECT_NEAR(glm::length(to), glm::length(from), 1e-3f);
        // Headings are measured from +z toward +x, and atan2 jumps at 180 degrees, so both sides
        // are wrapped to 0..360 before comparing. At speed -10 the heading goes from about -128.7
        // to 141.3 degrees; the difference of 270 equals -90 wrapped.
        const float turned = glm::degrees(std::atan2(to.x, to.z) - std::atan2(from.x, from.z));
        EXPECT_NEAR(engine::math::repeat(turned, 360.0f), engine::math::repeat(speed * 9.0f, 360.0f), 0.5f)
            << "speed " << speed;
    }
}

TEST_F(LevelGoalTest, TheVariantGoalSwitchesTheGameplayCameraOffAndAlwaysReportsLevelTwo) {
    // With one level already cleared, the report of level 2 takes the count from 1 to 2.
    store->setInt(PrefKeys::LevelsCleared, 1);
    start(1, "level2");
    component<level2>("L/1").LevelCheck();
    EXPECT_FALSE(component<engine::Camera>("MainCamera").enabled());
    EXPECT_TRUE(object("L/1/WinCamera").activeSelf());
    EXPECT_EQ(store->getInt(PrefKeys::LevelsCleared), 2);
    EXPECT_EQ(component<ThirdPersonCharacter>("Player").Level1.get(), nullptr)
        << "the variant does not announce itself";
}

// OffCanvas(false) hides the HUD, and the test never shows it again itself, so the HUD coming back
// proves that the arrival did it. Walk is set on activation, before any frame has run.
TEST_F(LevelGoalTest, TheChildWalksToItsSpotThenGivesTheControlsBack) {
    start(0);
    manager->OffCanvas(false);
    object("L/0/Child").setActive(true);
    auto& walk = component<moving_script>("L/0/Child");
    EXPECT_TRUE(childAnimator(0).getBool("Walk"));
    seconds(1);
    // One second at 1 m/s covers half of the 2 m; the tolerance of 0.02 is just over one frame's
    // step of 1/60 m.
    EXPECT_NEAR(object("L/0/Child").transform().position().z, 1.0f, 0.02f);
    EXPECT_FALSE(walk.reachedTarget);
    EXPECT_FALSE(object("HUD").activeSelf());
    seconds(1.1);
    // After 2.1 s the walk could have gone 0.1 m too far. The exact comparison requires the child
    // to be put on the spot itself.
    EXPECT_EQ(object("L/0/Child").transform().position(), engine::Vec3(0, 0, 2));
    EXPECT_TRUE(walk.reachedTarget);
    EXPECT_FALSE(childAnimator(0).getBool("Walk"));
    EXPECT_TRUE(childAnimator(0).getBool("Idle"));
    EXPECT_TRUE(object("HUD").activeSelf());
    EXPECT_TRUE(object("UI").activeSelf());
}

// The walk is 2.6 - 0.8 = 1.8 m, which takes 1.5 s at 1.2 m/s, so two seconds leave some slack.
// Near x = 229.5 neighbouring floats lie about 0.000015 apart and the parent's turn adds rounding,
// so an arrival test that needs exactly equal positions could miss.
TEST_F(LevelGoalTest, AChildUnderATurnedParentFarFromTheOriginArrivesToo) {
    start(0);
    manager->OffCanvas(false);
    object("Far/Child").setActive(true);
    seconds(2);
    EXPECT_TRUE(component<moving_script>("Far/Child").reachedTarget);
    EXPECT_TRUE(object("HUD").activeSelf());
}

// Here the distance is zero, so there is no direction to walk in; the arrival still has to be
// noticed and the controls given back.
TEST_F(LevelGoalTest, AChildPlacedOnItsSpotArrivesOnItsFirstFrame) {
    start(1);
    manager->OffCanvas(false);
    object("L/1/Child").setActive(true);
    frames(1);
    EXPECT_TRUE(component<moving_script>("L/1/Child").reachedTarget);
    EXPECT_TRUE(childAnimator(1).getBool("Idle"));
    EXPECT_TRUE(object("HUD").activeSelf());
}

} // namespace
