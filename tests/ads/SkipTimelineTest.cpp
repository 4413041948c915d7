#include "tests/ads/AdsFixture.h"

#include "gameplay/Game_Manager.h"

using namespace adstest;

namespace {

// A level manager with one level and its intro, beside the ad controller.
const char* const kLevel = R"({"name": "GM", "components": [{"type": "Game_Manager",
    "screens": ["S/0", "S/1", "S/2", "S/3", "S/4", "S/5", "S/6", "S/7", "S/8", "S/9"],
    "Levels": ["L/0"], "LevelMainCharacters": ["L/0/Child"], "TimeLineCameras": ["C/0"], "TimeLines": ["T/0"],
    "TextBeforePickUp": ["find"], "TextAfterPickUp": ["bring"], "LevelDiscriptions": ["about"],
    "LevelDiscription": "UI/Objective", "discription": "UI/Description", "SkipButton": "UI/Skip",
    "FadeScreen": "UI/Fade", "MainCamera": "MainCamera", "Canvas": "UI", "HUDCanvas": "HUD",
    "TimeBar": "UI/TimeBar", "Timer": 60}]},
  {"name": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "S", "children": [{"name": "0"}, {"name": "1"}, {"name": "2"}, {"name": "3"}, {"name": "4"},
                             {"name": "5"}, {"name": "6"}, {"name": "7"}, {"name": "8"}, {"name": "9"}]},
  {"name": "L", "children": [{"name": "0", "active": false, "children": [{"name": "Child", "active": false}]}]},
  {"name": "C", "children": [{"name": "0", "active": false}]},
  {"name": "T", "children": [{"name": "0", "active": false}]},
  {"name": "UI", "children": [
    {"name": "Objective", "components": [{"type": "Text"}]},
    {"name": "Description", "components": [{"type": "Text"}]},
    {"name": "Skip", "active": false},
    {"name": "Fade", "active": false},
    {"name": "TimeBar", "components": [{"type": "Image"}]}]},
  {"name": "HUD"})";

class SkipTimelineTest : public AdsFixture, public ::testing::WithParamInterface<engine::ViewerChoice> {
protected:
    Game_Manager& startIntro() {
        start(scene(kLevel));
        Game_Manager& manager = component<Game_Manager>("GM");
        EXPECT_EQ(manager.currentScreen, Game_Manager::kIntroScreen);
        return manager;
    }
};

TEST_P(SkipTimelineTest, TheIntroEndsEarlyOnlyWhenTheVideosRewardIsEarned) {
    settings().viewer = GetParam();
    Game_Manager& manager = startIntro();
    manager.SkipTimeline();
    seconds(controller->delay_in_ADs + settings().adSeconds + 0.5);
    const bool earned = GetParam() == engine::ViewerChoice::Watch;
    EXPECT_EQ(manager.currentScreen, earned ? Game_Manager::kInGameScreen : Game_Manager::kIntroScreen);
    EXPECT_EQ(object("L/0").activeSelf(), earned);
}

INSTANTIATE_TEST_SUITE_P(Viewers, SkipTimelineTest,
                         ::testing::Values(engine::ViewerChoice::Watch, engine::ViewerChoice::Close));

TEST_F(SkipTimelineTest, ARewardThatComesAfterTheIntroEndedDoesNotStartTheLevelAgain) {
    Game_Manager& manager = startIntro();
    manager.SkipTimeline();
    seconds(controller->delay_in_ADs + 1.0);
    manager.DeactivateTimeLine(0);
    manager.showScreen(Game_Manager::kFailedScreen);
    seconds(settings().adSeconds);
    EXPECT_EQ(manager.currentScreen, Game_Manager::kFailedScreen);
}

} // namespace
