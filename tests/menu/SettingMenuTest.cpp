/*
 * Runs the main menu through its screens: the timed loading bar, volume sliders, level choice, the
 * move to gameplay, canvas mode, coin labels and the quit and address requests. Stored values are
 * set before open, because the menu reads them as it starts, and the effects are read back from
 * scene objects, the store and the recording services. Timing is counted in frames of 1/60 second,
 * and open has already used one of them.
 */
#include "tests/menu/MenuFixture.h"
#include "tests/menu/MenuScene.h"

#include "menu/SettingMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextGraphic.h"
#include "shared/PrefKeys.h"

using namespace menutest;

namespace {

// Loaded as the second scene, this stands in for gameplay; a test needs no more than its name to
// see that the change took place.
const char* kLevelScene = R"({"scene": "Level", "objects": [{"name": "Level"}]})";

class SettingMenuTest : public MenuFixture {
protected:
    void open() {
        load(menuScene(), kLevelScene);
        menu = &component<SettingMenu>("Menu");
        frames(1);
    }
    // Returns -1 when no screen is active and goes on through all six after a match, so two
    // screens shown together fail the test.
    int shownScreen() {
        int shown = -1;
        for (int i = 0; i < 6; ++i) {
            if (object("UI/S" + std::to_string(i)).activeSelf()) {
                EXPECT_EQ(shown, -1) << "two screens at once";
                shown = i;
            }
        }
        return shown;
    }
    float barFill() { return component<engine::Image>("UI/S0/Bar").fillAmount(); }
    engine::Vec2 santaAt() {
        return component<engine::Image>("UI/S0/Bar/Santa").rectTransform()->anchoredPosition();
    }
    engine::Canvas::RenderMode canvasMode() { return component<engine::Canvas>("UI").renderMode; }
    std::string sceneName() { return engine.scenes().activeScene()->name(); }

    SettingMenu* menu = nullptr;
};

TEST_F(SettingMenuTest, AFirstStartStoresFullVolumesAndLoadsForSixSecondsIntoTheMainMenu) {
    open();
    EXPECT_EQ(store->getFloat(PrefKeys::SliderMusic), 1.0f);
    EXPECT_EQ(store->getFloat(PrefKeys::SliderSound), 1.0f);
    EXPECT_EQ(component<engine::Slider>("UI/Music").value(), 1.0f);
    EXPECT_EQ(component<engine::Slider>("UI/Sound").value(), 1.0f);
    EXPECT_FALSE(component<engine::AudioSource>("Audio/Click").isPlaying()) << "no click as the menu opens";
    EXPECT_TRUE(component<engine::AudioSource>("Audio/Music").isPlaying());
    EXPECT_FALSE(object("UI/S2/Next").activeSelf());
    EXPECT_EQ(shownScreen(), 0);

    // Together with the frame run by open this makes exactly three of the six loading seconds, so
    // the bar is half full and the picture is at 600 * 0.5 = 300.
    seconds(3 - 1.0 / 60);
    EXPECT_NEAR(barFill(), 0.5f, 1e-4f);
    EXPECT_NEAR(santaAt().x, 300.0f, 0.1f) << "the picture rides the bar's edge";
    EXPECT_EQ(santaAt().y, 30.0f);
    // Brings the total to 359 frames of the 360 needed; the single frame after the check completes
    // the loading.
    seconds(3 - 1.0 / 60);
    EXPECT_EQ(SettingMenu::currentScreen, 0) << "one frame short of six seconds";
    frames(1);
    EXPECT_EQ(SettingMenu::currentScreen, 1);
    EXPECT_EQ(shownScreen(), 1);
    EXPECT_NEAR(santaAt().x, 600.0f, 0.1f);
}

TEST_F(SettingMenuTest, StoredVolumesAreKeptAndEverySliderChangeIsStoredWithoutSaving) {
    store->setFloat(PrefKeys::SliderMusic, 0.25f);
    store->setFloat(PrefKeys::SliderSound, 0.5f);
    open();
    EXPECT_EQ(component<engine::Slider>("UI/Music").value(), 0.25f);
    EXPECT_EQ(component<engine::Image>("UI/MusicFill").fillAmount(), 0.25f);
    EXPECT_EQ(component<engine::Image>("UI/SoundFill").fillAmount(), 0.5f);
    EXPECT_EQ(component<engine::AudioSource>("Audio/CostumeMusic").volume(), 0.25f);

    // The two sliders take different routes. The sound slider calls ChangeSound straight away, so
    // its effects are checked before a frame runs. The music slider has no handler in the scene,
    // so its value is picked up on the next frame.
    component<engine::Slider>("UI/Music").setValue(0.75f);
    component<engine::Slider>("UI/Sound").setValue(0.1f);
    EXPECT_EQ(store->getFloat(PrefKeys::SliderSound), 0.1f) << "the sound slider's handler stores at once";
    EXPECT_EQ(component<engine::AudioSource>("Audio/Click").volume(), 0.1f);
    EXPECT_TRUE(component<engine::AudioSource>("Audio/Click").isPlaying()) << "a preview of the new volume";
    frames(1);
    EXPECT_EQ(store->getFloat(PrefKeys::SliderMusic), 0.75f);
    EXPECT_EQ(component<engine::AudioSource>("Audio/Music").volume(), 0.75f);
}

TEST_F(SettingMenuTest, LevelButtonsAndTheNextButtonFollowTheClearedCount) {
    store->setInt(PrefKeys::LevelsCleared, 2);
    open();
    for (int i = 0; i < 6; ++i) {
        // With two levels cleared, levels 0 and 1 can be replayed and level 2 is the next one
        // open, hence i <= 2.
        EXPECT_EQ(component<engine::Button>("UI/S2/L" + std::to_string(i)).interactable(), i <= 2) << i;
    }
    // Level 3 is still locked: choosing it is recorded all the same, but the next button stays
    // hidden. The later choices show that the button comes back.
    const std::vector<std::pair<int, bool>> choices = {{3, false}, {2, true}, {0, true}};
    for (auto [level, startable] : choices) {
        menu->selectLevel(level);
        EXPECT_EQ(object("UI/S2/Next").activeSelf(), startable) << level;
        EXPECT_EQ(store->getInt(PrefKeys::TimelineNum), level);
        EXPECT_EQ(ThirdPersonCharacter::Level_Number, level);
    }
}

TEST_F(SettingMenuTest, StartingALevelStoresItAndLoadsTheGameplaySceneWithAnInterstitialWhenTheBarIsFull) {
    store->setInt(PrefKeys::LevelsCleared, 5);
    open();
    // Lets the opening load finish first, so that next starts a new one from an empty bar.
    seconds(6);
    menu->selectLevel(4);
    menu->next();
    EXPECT_EQ(store->getInt(PrefKeys::LevelToPlay), 4);
    EXPECT_EQ(shownScreen(), 0);
    EXPECT_EQ(barFill(), 0.0f);
    // After six seconds the bar is full but the menu scene is still active. The following frame
    // changes the scene, and the interstitial shows one frame after that, already over the level.
    seconds(6);
    EXPECT_EQ(sceneName(), "Menu");
    EXPECT_FALSE(ads->showing());
    frames(1);
    EXPECT_EQ(sceneName(), "Level");
    EXPECT_EQ(SettingMenu::currentScreen, 0);
    frames(1);
    EXPECT_TRUE(ads->showing()) << "the surviving controller shows its interstitial";
}

TEST_F(SettingMenuTest, NextWithNoLevelChosenStartsLevelZero) {
    // A level left in the store by an earlier start must not be reused; next overwrites it with
    // the current choice, which is 0 here.
    store->setInt(PrefKeys::LevelToPlay, 3);
    open();
    menu->next();
    EXPECT_EQ(store->getInt(PrefKeys::LevelToPlay), 0);
}

TEST_F(SettingMenuTest, AfterAClearedLevelTheCostumeScreenFollowsTheLoadingOnce) {
    // The value is used up: it leads to screen 5 after loading and returns to 0, so a later load
    // ends on the main menu again.
    SettingMenu::OnRequiredScreen = 1;
    open();
    seconds(6);
    EXPECT_EQ(shownScreen(), 5);
    EXPECT_EQ(SettingMenu::OnRequiredScreen, 0);

    SettingMenu::OnRequiredScreen = 2; // no screen of its own: the loading screen stays up
    menu->showScreen(0);
    seconds(7);
    EXPECT_EQ(shownScreen(), 0);
    // The loading time ran out long ago, so the menu leaves for screen 1 on the first frame in
    // which the value is 0.
    SettingMenu::OnRequiredScreen = 0;
    frames(1);
    EXPECT_EQ(shownScreen(), 1);
}

TEST_F(SettingMenuTest, AScreenBeyondTheLastChangesNothing) {
    open();
    seconds(6);
    // Six screens have the numbers 0 to 5, which makes 6 the first one out of range.
    menu->showScreen(6);
    EXPECT_EQ(SettingMenu::currentScreen, 1);
    EXPECT_EQ(shownScreen(), 1);
}

TEST_F(SettingMenuTest, TheCostumeScreenDrawsInCameraSpaceWhileNoRewardWindowIsOpen) {
    open();
    seconds(6);
    EXPECT_EQ(canvasMode(), engine::Canvas::RenderMode::ScreenOverlay);
    menu->showScreen(5);
    frames(1);
    EXPECT_EQ(canvasMode(), engine::Canvas::RenderMode::ScreenCamera);
    for (const char* window : {"UI/Daily", "UI/Free", "UI/Spin"}) {
        SCOPED_TRACE(window);
        // World is a mode the menu does not choose on either screen, so it works as a marker: if
        // it is still there after a frame, the menu left the canvas alone.
        component<engine::Canvas>("UI").renderMode = engine::Canvas::RenderMode::World;
        object(window).setActive(true);
        frames(1);
        EXPECT_EQ(canvasMode(), engine::Canvas::RenderMode::World) << "kept while a window is open";
        object(window).setActive(false);
        frames(1);
        EXPECT_EQ(canvasMode(), engine::Canvas::RenderMode::ScreenCamera);
    }
    menu->showScreen(1);
    frames(1);
    EXPECT_EQ(canvasMode(), engine::Canvas::RenderMode::ScreenOverlay);
}

TEST_F(SettingMenuTest, EveryCoinLabelShowsTheStoredBalance) {
    open();
    store->setInt(PrefKeys::Coins, 1234);
    // Labels take the balance during a frame, so the new value is not expected before one has run.
    frames(1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(object("UI/Coins" + std::to_string(i)).getComponent<engine::TextGraphic>()->text, "1234")
            << i;
    }
}

TEST_F(SettingMenuTest, MoreGamesOpensOnlyAnHttpsAddressAndExitQuits) {
    open();
    menu->MoreGames();
    ASSERT_EQ(opener->requests().size(), 1u);
    // The opener in the fixture only records, so nothing is really opened; the address is the last
    // part of the recorded request.
    EXPECT_EQ(opener->requests()[0].back(), menu->MoreGamesAddress);
    EXPECT_FALSE(object("UI/S1/NoStore").activeSelf());

    // None of these may reach the opener, so the count stays at the one request made before the
    // loop.
    for (const char* unsafe : {"http://example.com/games", "file:///etc/passwd", "javascript:alert(1)", ""}) {
        menu->MoreGamesAddress = unsafe;
        menu->MoreGames();
    }
    EXPECT_EQ(opener->requests().size(), 1u);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Error, "is not an https address"));
    EXPECT_TRUE(object("UI/S1/NoStore").activeSelf()) << "nothing opened, and the player is told";
    seconds(2.6);
    EXPECT_FALSE(object("UI/S1/NoStore").activeSelf());

    EXPECT_FALSE(application->quitRequested());
    // The application service just notes the request, which lets the test go on and check it.
    menu->ExitYes();
    EXPECT_TRUE(application->quitRequested());
}

} // namespace
