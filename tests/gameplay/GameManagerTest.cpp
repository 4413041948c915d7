/*
 * Runs Game_Manager in a small scene that holds just the objects it refers to. Starting loads the
 * scene and runs a frame, which begins the intro; ending the intro leads to the in-game screen,
 * where the countdown runs until the level is failed or cleared. Results are read from the active
 * objects, the sounds and the preference store. Values the manager reads at its creation must be
 * stored before start().
 */
#include "tests/gameplay/GameplayFixture.h"

#include "gameplay/Game_Manager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/PrefKeys.h"

#include <limits>

using namespace gameplaytest;

namespace {

// Ten screens, two levels with their intros, the labels, the bar and the sounds.
std::string levelScene(float timer) {
    // Entry i of each level list belongs to level i, and the texts carry the index, so a mix-up of
    // levels shows in the labels. The bar starts at 0.8 and not at 1, so that tests can tell
    // whether the countdown respects its starting fill.
    std::string scene = R"({"scene": "Level", "objects": [
      {"name": "GM", "components": [{"type": "Game_Manager",
        "screens": ["S/0", "S/1", "S/2", "S/3", "S/4", "S/5", "S/6", "S/7", "S/8", "S/9"],
        "Levels": ["L/0", "L/1"], "LevelMainCharacters": ["L/0/Child", "L/1/Child"],
        "TimeLineCameras": ["C/0", "C/1"], "TimeLines": ["T/0", "T/1"],
        "TextBeforePickUp": ["find 0", "find 1"], "TextAfterPickUp": ["bring 0", "bring 1"],
        "LevelDiscriptions": ["about 0", "about 1"],
        "LevelDiscription": "UI/Objective", "discription": "UI/Description", "SkipButton": "UI/Skip",
        "FadeScreen": "UI/Fade", "MainCamera": "MainCamera", "Canvas": "UI", "HUDCanvas": "HUD",
        "BG_Music": "Audio/Background", "music": "Audio/Music", "ButtonClick": "Audio/Click",
        "AccomplishmentSound": "Audio/Win",
        "TimeBar": "UI/TimeBar", "Timer": TIMER, "TimerSound": "countdown_warning"}]},
      {"name": "MainCamera", "components": [{"type": "Camera"}, {"type": "AudioListener"}]},
      {"name": "S", "children": [{"name": "0"}, {"name": "1"}, {"name": "2"}, {"name": "3"}, {"name": "4"},
                                 {"name": "5"}, {"name": "6"}, {"name": "7"}, {"name": "8"}, {"name": "9"}]},
      {"name": "L", "children": [{"name": "0", "active": false, "children": [{"name": "Child", "active": false}]},
                                 {"name": "1", "active": false, "children": [{"name": "Child", "active": false}]}]},
      {"name": "C", "children": [{"name": "0", "active": false}, {"name": "1", "active": false}]},
      {"name": "T", "children": [{"name": "0", "active": false}, {"name": "1", "active": false}]},
      {"name": "UI", "children": [
        {"name": "Objective", "components": [{"type": "Text"}]},
        {"name": "Description", "components": [{"type": "Text"}]},
        {"name": "Skip", "active": false},
        {"name": "Fade", "active": false, "components": [{"type": "Image"}, {"type": "fadeInOut", "TimeToChange": 1}]},
        {"name": "TimeBar", "components": [{"type": "Image", "fillAmount": 0.8}]}]},
      {"name": "HUD"},
      {"name": "Audio", "children": [
        {"name": "Background", "components": [{"type": "AudioSource", "clip": "level_music", "loop": true,
                                               "playOnCreate": true}]},
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "bells"}]},
        {"name": "Click", "components": [{"type": "AudioSource", "clip": "button_click"}]},
        {"name": "Win", "components": [{"type": "AudioSource", "clip": "win"}]}]}]})";
    // The search is case-sensitive, so it passes the "Timer" key and finds its value. The number
    // is written as 30.000000, which is valid JSON.
    scene.replace(scene.find("TIMER"), 5, std::to_string(timer));
    return scene;
}

class GameManagerTest : public GameplayFixture {
protected:
    // Loads the scene anew at each call, so a test can start several times on the same store;
    // manager is then set to the new scene's component.
    void start(float timer = 30.0f) {
        load(levelScene(timer));
        manager = &component<Game_Manager>("GM");
        frames(1);
    }
    // Calls the manager's own end of the intro directly, so that tests don't have to play a
    // timeline.
    void endIntro() {
        manager->DeactivateTimeLine(manager->currentLevel);
        frames(1);
    }
    // Gives the lowest active screen, or -1 if all ten are off.
    int activeScreen() {
        for (int i = 0; i < 10; ++i) {
            if (object("S/" + std::to_string(i)).activeSelf()) {
                return i;
            }
        }
        return -1;
    }
    float fill() { return component<engine::Image>("UI/TimeBar").fillAmount(); }

    Game_Manager* manager = nullptr;
};

TEST_F(GameManagerTest, CreationReadsTheStoredLevelAndVolumes) {
    store->setInt(PrefKeys::LevelToPlay, 1);
    store->setInt(PrefKeys::LevelsCleared, 2);
    store->setFloat(PrefKeys::SliderMusic, 0.25f);
    store->setFloat(PrefKeys::SliderSound, 0.5f);
    start();
    EXPECT_EQ(manager->currentLevel, 1);
    EXPECT_EQ(manager->LevelsCleared, 2);
    // The music setting reaches both the background and the music source, while the click follows
    // the sound setting.
    EXPECT_FLOAT_EQ(component<engine::AudioSource>("Audio/Background").volume(), 0.25f);
    EXPECT_FLOAT_EQ(component<engine::AudioSource>("Audio/Music").volume(), 0.25f);
    EXPECT_FLOAT_EQ(component<engine::AudioSource>("Audio/Click").volume(), 0.5f);
    EXPECT_EQ(Game_Manager::instance.get(), manager);
}

TEST_F(GameManagerTest, TheIntroOffersTheSkipButtonFromTheSecondStartOn) {
    // Stored before the start and different from the level to play, which stays 0: the intro shown
    // is the one with this index.
    store->setInt(PrefKeys::TimelineNum, 1);
    start();
    EXPECT_EQ(manager->currentScreen, Game_Manager::kIntroScreen);
    EXPECT_EQ(activeScreen(), 9);
    EXPECT_FALSE(object("UI/Skip").activeSelf());
    // The first start leaves this key behind, and the second start below finds it and offers the
    // button.
    EXPECT_TRUE(store->hasKey(PrefKeys::TimeLinePlayed));
    EXPECT_FALSE(object("HUD").activeSelf());
    EXPECT_TRUE(object("T/1").activeSelf());
    EXPECT_TRUE(object("C/1").activeSelf());
    EXPECT_FALSE(object("T/0").activeSelf());
    // The intro has its own camera, so the main one and its listener are off until it ends.
    EXPECT_FALSE(component<engine::Camera>("MainCamera").enabled());
    EXPECT_FALSE(component<engine::AudioListener>("MainCamera").enabled());

    // Reloads the scene but keeps the store, which makes this the second start.
    engine.scenes().loadScene(0);
    frames(2);
    EXPECT_TRUE(object("UI/Skip").activeSelf());
}

TEST_F(GameManagerTest, EndingTheIntroStartsTheLevel) {
    start();
    endIntro();
    EXPECT_EQ(activeScreen(), 0);
    EXPECT_TRUE(object("HUD").activeSelf());
    EXPECT_TRUE(object("L/0").activeSelf());
    EXPECT_FALSE(object("L/1").activeSelf());
    EXPECT_FALSE(object("T/0").activeSelf());
    EXPECT_TRUE(component<engine::Camera>("MainCamera").enabled());
    EXPECT_EQ(component<engine::Text>("UI/Objective").text, "find 0");
    EXPECT_EQ(component<engine::Text>("UI/Description").text, "about 0");
    manager->ItemPicked();
    EXPECT_EQ(component<engine::Text>("UI/Objective").text, "bring 0");

    manager->ActivateLevel(2); // one past the last level: nothing changes
    EXPECT_EQ(manager->currentLevel, 0);
    EXPECT_TRUE(object("L/0").activeSelf());
    // The screens run from 0 to 9, so 10 matches none and switches them all off. Other tests use
    // it to clear the display.
    manager->showScreen(10);
    EXPECT_EQ(activeScreen(), -1);
}

TEST_F(GameManagerTest, TheCountdownRunsOnlyOnTheInGameScreenFromTheBarsStartingFill) {
    start(10.0f);
    seconds(2);
    EXPECT_FLOAT_EQ(fill(), 0.8f) << "held during the intro";
    endIntro();
    seconds(5);
    // Half of the 10 s is gone, so half of the starting fill is left: 0.8 * 5 / 10 = 0.4. The time
    // allowed is the same whatever the bar starts at.
    EXPECT_NEAR(fill(), 0.4f, 0.01f);
    manager->showScreen(4);
    seconds(3);
    EXPECT_NEAR(fill(), 0.4f, 0.01f) << "held on another screen";
    manager->showScreen(0);
    // The 5 s that were left and a little more, since the pause on the other screen used up none
    // of them.
    seconds(5.2);
    EXPECT_EQ(fill(), 0.0f);
    EXPECT_EQ(manager->currentScreen, Game_Manager::kNoScreen);
}

TEST_F(GameManagerTest, ARunOutCountdownFadesThenFailsAndPaysNothing) {
    start(3.0f);
    endIntro();
    // The countdown has just run out: the in-game screen is left at once, but the fade waits.
    seconds(3.1);
    EXPECT_EQ(manager->currentScreen, Game_Manager::kNoScreen);
    EXPECT_FALSE(object("UI/Fade").activeSelf());
    seconds(1);
    EXPECT_TRUE(object("UI/Fade").activeSelf());
    // About 2 s after the end of the countdown the failed screen is up and the music is silent.
    seconds(1);
    EXPECT_EQ(activeScreen(), 2);
    EXPECT_FLOAT_EQ(component<engine::AudioSource>("Audio/Background").volume(), 0.0f);
    EXPECT_EQ(store->getInt(PrefKeys::Coins), 0);
    EXPECT_EQ(store->getInt(PrefKeys::LevelsCleared), 0);
}

TEST_F(GameManagerTest, TheWarningPlaysOnceNearTheEndEvenWithLongFrames) {
    // The second step is far longer than a normal frame and doesn't land on the moment of the
    // warning, so a check for an exact time would miss it.
    for (float dt : {1.0f / 60.0f, 0.07f}) {
        start(30.0f);
        endIntro();
        // Fetched after start(), because each round loads a new scene with new sources.
        auto& background = component<engine::AudioSource>("Audio/Background");
        int warnings = 0;
        std::size_t before = 0;
        double warnedAt = -1;
        const double startedAt = engine.time().time();
        // Runs 2 s beyond the countdown, so a second warning at its end would be counted too.
        for (int i = 0; i < static_cast<int>(32.0f / dt); ++i) {
            engine.frame(dt);
            // A rise in the number of sounds playing marks a new warning; the number falling again
            // as one ends is not counted.
            if (background.playingOneShots() > before) {
                ++warnings;
                warnedAt = engine.time().time() - startedAt;
            }
            before = background.playingOneShots();
        }
        EXPECT_EQ(warnings, 1) << "frame step " << dt;
        // The warning comes 1.5 s before the end of the 30 s. With steps of 0.07 s the first frame
        // past 28.5 is the 408th, at 28.56, within the tolerance.
        EXPECT_NEAR(warnedAt, 28.5, 0.1) << "frame step " << dt;
    }
}

TEST_F(GameManagerTest, ThePauseScreenStopsTimeAfterThreeSecondsUnlessLeftBefore) {
    start();
    endIntro();
    manager->showScreen(1);
    // Together with the next step this brackets the 3 s delay: time still runs at 2.9 s and stands
    // still at 3.1 s.
    seconds(2.9);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    seconds(0.2);
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    manager->showScreen(0);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);

    manager->showScreen(1);
    seconds(1);
    manager->showScreen(0);
    // Well past the moment at which the first visit to the pause screen would have stopped time.
    seconds(5);
    EXPECT_EQ(engine.time().timeScale(), 1.0f) << "a quick resume cancels the pending stop";
}

struct ClearCase {
    int storedCleared;
    int clearedLevel; // as reported: index plus 1
    int expectCleared;
};

TEST_F(GameManagerTest, ClearingRaisesTheCountByOneOnlyForANewLevelAndAlwaysPays) {
    // In order: a first clear, a replay of the newest level, a replay of an older one, and a level
    // far ahead. The last raises the count from 1 to 2 and not to 4, since it goes up by one at a
    // time.
    for (ClearCase c : {ClearCase{0, 1, 1}, ClearCase{1, 1, 1}, ClearCase{5, 3, 5}, ClearCase{1, 4, 2}}) {
        store->setInt(PrefKeys::LevelsCleared, c.storedCleared);
        store->setInt(PrefKeys::Coins, 100);
        start();
        endIntro();
        manager->showScreen(10);
        manager->LevelCleared(c.clearedLevel);
        EXPECT_EQ(store->getInt(PrefKeys::LevelsCleared), c.expectCleared)
            << c.storedCleared << " " << c.clearedLevel;
        // The count is stored at once, but the 300 coins and the cleared screen come 5 s later, so
        // the balance is checked on both sides of that moment.
        seconds(4.9);
        EXPECT_EQ(store->getInt(PrefKeys::Coins), 100);
        seconds(0.2);
        EXPECT_EQ(activeScreen(), 3);
        EXPECT_EQ(store->getInt(PrefKeys::Coins), 400);
        // The countdown must not turn a cleared level into a failed one while the reward is
        // pending.
        EXPECT_NE(manager->currentScreen, Game_Manager::kFailedScreen);
    }
}

TEST_F(GameManagerTest, TheClearRewardOnTheLargestBalanceKeepsIt) {
    // Leaves room for 100 of the 300 coins, so a plain addition would overflow; the balance has to
    // stop at the largest int instead.
    store->setInt(PrefKeys::Coins, std::numeric_limits<int>::max() - 100);
    start();
    endIntro();
    manager->showScreen(10);
    manager->LevelCleared(1);
    seconds(5.1);
    EXPECT_EQ(store->getInt(PrefKeys::Coins), std::numeric_limits<int>::max());
}

TEST_F(GameManagerTest, TheButtonsLeaveForTheMenuOrRestart) {
    start();
    // Set after start(), so the button has to read the stored count when it is pressed: 2 becomes
    // the level to play, though the current level is 0.
    store->setInt(PrefKeys::LevelsCleared, 2);
    manager->cleareNextButton();
    EXPECT_EQ(store->getInt(PrefKeys::LevelToPlay), 2);
    EXPECT_EQ(SettingMenu::OnRequiredScreen, 1);

    // A Ref turns false once its object is destroyed, where a plain pointer would dangle; that
    // makes it possible to ask about the old manager after the load.
    engine::Ref<Game_Manager> old = manager;
    manager->BTM(3);
    EXPECT_EQ(SettingMenu::currentScreen, 3);
    frames(1);
    EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), 0);
    EXPECT_FALSE(old) << "the old scene's manager is gone";
    // The old manager's end must not clear the shared instance that the new one has set.
    EXPECT_TRUE(Game_Manager::instance) << "the new scene's manager took over";

    // Looked up again, because the manager member still points into the scene that was unloaded.
    component<Game_Manager>("GM").restart_yes();
    frames(1);
    EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), 1);
}

} // namespace
