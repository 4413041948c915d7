/*
 * Runs the gameplay scene as a sequence: saved values are loaded on creation, the intro starts,
 * and its end switches on the level and the in-game screen. currentScreen is the state that ties
 * the parts together: showScreen sets it, the countdown routine advances only while it is the
 * in-game screen, and the skip reward checks it before ending the intro. A level ends either by
 * the countdown reaching the failed screen or by LevelCleared scheduling the cleared one.
 * Preferences carry progress across scene loads.
 */
#include "gameplay/Game_Manager.h"

#include "ads/AdController.h"
#include "gameplay/Levels/level1.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"
#include "shared/PrefKeys.h"
#include "shared/SharedValues.h"

#include <algorithm>

namespace {
constexpr int kMenuScene = 0;
constexpr int kGameplayScene = 1;
constexpr float kPauseDelay = 3.0f;
constexpr float kWarningTimeLeft = 1.5f;
constexpr float kClearedScreenDelay = 5.0f;

} // namespace

engine::Ref<Game_Manager> Game_Manager::instance;

void Game_Manager::describe(engine::TypeBuilder<Game_Manager>& type) {
    SE_FIELD(type, screens);
    SE_FIELD(type, Levels);
    SE_FIELD(type, LevelMainCharacters);
    SE_FIELD(type, TimeLineCameras);
    SE_FIELD(type, TimeLines);
    SE_FIELD(type, TextBeforePickUp);
    SE_FIELD(type, TextAfterPickUp);
    SE_FIELD(type, LevelDiscriptions);
    SE_FIELD(type, LevelDiscription);
    SE_FIELD(type, discription);
    SE_FIELD(type, SkipButton);
    SE_FIELD(type, FadeScreen);
    SE_FIELD(type, MainCamera);
    SE_FIELD(type, Canvas);
    SE_FIELD(type, HUDCanvas);
    SE_FIELD(type, AccomplishmentSound);
    SE_FIELD(type, Failed);
    SE_FIELD(type, music);
    SE_FIELD(type, PickUpSound);
    SE_FIELD(type, SetDownSound);
    SE_FIELD(type, CartMovingSound);
    SE_FIELD(type, ButtonClick);
    SE_FIELD(type, BG_Music);
    SE_FIELD(type, MusicVolume);
    SE_FIELD(type, SoundVolume);
    SE_FIELD(type, currentLevel);
    SE_FIELD(type, LevelsCleared);
    SE_FIELD(type, currentScreen);
    SE_FIELD(type, TimeBar);
    SE_FIELD(type, Timer);
    SE_FIELD(type, timeLeft);
    SE_FIELD(type, TimerSound);
    SE_OP(type, ItemPicked);
    SE_OP(type, GiftGiven);
    SE_OP(type, OnFadeScreen);
    SE_OP(type, OffCanvas);
    SE_OP(type, LevelCleared);
    SE_OP(type, ActivateTimeLIne);
    SE_OP(type, DeactivateTimeLine);
    SE_OP(type, SkipTimeline);
    SE_OP(type, ActivateLevel);
    SE_OP(type, showScreen);
    SE_OP(type, timecontrols);
    SE_OP(type, ClearedScreen);
    SE_OP(type, BTM);
    SE_OP(type, exit_yes);
    SE_OP(type, restart_yes);
    SE_OP(type, ResetTheGame);
    SE_OP(type, cleareNextButton);
    SE_OP(type, PlayButtonClick);
}

void Game_Manager::onCreate() {
    instance = this;
    auto& prefs = service<engine::PreferenceStore>();
    currentLevel = prefs.getInt(PrefKeys::LevelToPlay);
    LevelsCleared = prefs.getInt(PrefKeys::LevelsCleared);
    MusicVolume = prefs.getFloat(PrefKeys::SliderMusic);
    SoundVolume = prefs.getFloat(PrefKeys::SliderSound);
    for (auto* source : {&music, &BG_Music}) {
        setVolume(*source, MusicVolume);
    }
    for (auto* source :
         {&AccomplishmentSound, &Failed, &PickUpSound, &SetDownSound, &CartMovingSound, &ButtonClick}) {
        setVolume(*source, SoundVolume);
    }
}

void Game_Manager::setVolume(engine::Ref<engine::AudioSource>& source, float volume) {
    // An unassigned source is skipped, so a scene need not fill every sound slot.
    if (engine::AudioSource* s = source.get()) {
        s->setVolume(volume);
    }
}

void Game_Manager::onEnable() {
    startRoutine(ReduceFillAmount());
}

void Game_Manager::onStart() {
    ActivateTimeLIne(service<engine::PreferenceStore>().getInt(PrefKeys::TimelineNum));
}

void Game_Manager::setCameraAndListener(bool enabled) {
    if (auto* camera = MainCamera->getComponent<engine::Camera>()) {
        camera->setEnabled(enabled);
    }
    if (auto* listener = MainCamera->getComponent<engine::AudioListener>()) {
        listener->setEnabled(enabled);
    }
}

void Game_Manager::ActivateTimeLIne(int LevelNumber) {
    auto& prefs = service<engine::PreferenceStore>();
    // The very first intro finds no key and leaves the skip button as it was; it writes the key,
    // so every later intro turns the button on.
    if (prefs.hasKey(PrefKeys::TimeLinePlayed)) {
        SkipButton->setActive(true);
    } else {
        prefs.setInt(PrefKeys::TimeLinePlayed, 1);
    }
    // Only the camera and listener components are switched off, not their object;
    // DeactivateTimeLine must switch them on again or the level has no main view.
    setCameraAndListener(false);
    for (int i = 0; i < static_cast<int>(TimeLines.size()); ++i) {
        // A number outside the list matches no index, so every timeline is switched off.
        const bool chosen = i == LevelNumber;
        if (auto* camera = engine::refAt(TimeLineCameras, i)) {
            camera->setActive(chosen);
        }
        TimeLines[static_cast<std::size_t>(i)]->setActive(chosen);
    }
    HUDCanvas->setActive(false);
    showScreen(kIntroScreen);
}

void Game_Manager::DeactivateTimeLine(int LevelNumber) {
    setCameraAndListener(true);
    for (int i = 0; i < static_cast<int>(TimeLines.size()); ++i) {
        if (auto* camera = engine::refAt(TimeLineCameras, i)) {
            camera->setActive(false);
        }
        TimeLines[static_cast<std::size_t>(i)]->setActive(false);
    }
    // Setting the in-game screen is also what lets a waiting ReduceFillAmount go on, so the
    // countdown does not use up time during the intro.
    showScreen(kInGameScreen);
    HUDCanvas->setActive(true);
    ActivateLevel(LevelNumber);
}

void Game_Manager::SkipTimeline() {
    AdController* ads = AdController::Instance();
    if (!ads) {
        return;
    }
    // The reward may come after this scene has gone, or after the intro has ended by itself; ending
    // the intro then would start the level a second time.
    engine::Ref<Game_Manager> self(this);
    ads->ShowRewardedAd([self] {
        if (self && self->currentScreen == kIntroScreen) {
            self->DeactivateTimeLine(self->currentLevel);
        }
    });
}

void Game_Manager::ActivateLevel(int level) {
    if (level < 0 || level >= static_cast<int>(Levels.size())) {
        // An invalid level changes nothing: currentLevel, the active content and both texts stay
        // as they were.
        return;
    }
    currentLevel = level;
    for (int i = 0; i < static_cast<int>(Levels.size()); ++i) {
        Levels[static_cast<std::size_t>(i)]->setActive(i == level);
    }
    const auto index = static_cast<std::size_t>(level);
    // The text lists may be shorter than Levels; a level without an entry keeps the text already
    // shown.
    if (index < TextBeforePickUp.size()) {
        LevelDiscription->text = TextBeforePickUp[index];
    }
    if (index < LevelDiscriptions.size()) {
        discription->text = LevelDiscriptions[index];
    }
}

void Game_Manager::showScreen(int screen) {
    currentScreen = screen;
    for (int i = 0; i < static_cast<int>(screens.size()); ++i) {
        if (auto* panel = engine::refAt(screens, i)) {
            panel->setActive(i == screen);
        }
    }
    if (engine::AudioSource* bg = BG_Music.get()) {
        // The music is muted on the two end screens rather than stopped, so any other screen
        // brings it back just by restoring the volume.
        bg->setVolume(screen == kFailedScreen || screen == kClearedScreen ? 0.0f : MusicVolume);
    }
    if (screen == kPauseScreen) {
        // Time runs on for 3 s after the pause screen appears; the countdown stands still at once
        // all the same, because it tests currentScreen and not the time scale.
        invokeLater("timecontrols", kPauseDelay);
    } else {
        // Leaving the pause screen within its 3 s must not stop time a moment later.
        cancelInvoke("timecontrols");
        time().setTimeScale(1.0f);
    }
}

void Game_Manager::timecontrols() {
    time().setTimeScale(0.0f);
}

// Empties the bar over Timer seconds, then leads to the failed screen. With Timer 120 and a full
// bar, 30 s elapsed gives t = 0.25 and a fill of 0.75. The fill is computed from startFill each
// time, so a bar that starts partly filled still reaches zero exactly at the end. A Timer of zero
// or less skips the loop and fails the level straight away.
engine::Routine Game_Manager::ReduceFillAmount() {
    bool soundPlayed = false;
    const float startFill = TimeBar->fillAmount();
    float elapsedTime = 0.0f;
    timeLeft = Timer;
    while (elapsedTime < Timer) {
        if (currentScreen != kInGameScreen) {
            // Frames on other screens add nothing to elapsedTime, so the countdown resumes where
            // it stopped.
            co_await engine::wait::until([this] { return currentScreen == kInGameScreen; });
        }
        const float t = engine::math::clamp01(elapsedTime / Timer);
        TimeBar->setFillAmount(startFill * (1.0f - t));
        elapsedTime += time().deltaTime();
        timeLeft = std::max(Timer - elapsedTime, 0.0f);
        // Once, the first time the time left is 1.5 s or less, so no frame length can skip it.
        if (!soundPlayed && Timer - elapsedTime <= kWarningTimeLeft) {
            if (engine::AudioSource* bg = BG_Music.get()) {
                bg->playOneShot(TimerSound);
            }
            soundPlayed = true;
        }
        co_await engine::wait::nextFrame();
    }
    TimeBar->setFillAmount(0.0f);
    timeLeft = 0.0f;
    // Set before the waits below, so a gift handed over during the fade is already refused by
    // GiftGiven.
    countdownRanOut_ = true;
    showScreen(kNoScreen);
    co_await engine::wait::seconds(1.0);
    OnFadeScreen();
    co_await engine::wait::seconds(1.0);
    // The fade gets a second to itself before the panel appears, two seconds after the time ran
    // out.
    showScreen(kFailedScreen);
}

void Game_Manager::ItemPicked() {
    const auto index = static_cast<std::size_t>(currentLevel);
    if (currentLevel >= 0 && index < TextAfterPickUp.size()) {
        LevelDiscription->text = TextAfterPickUp[index];
    }
}

void Game_Manager::GiftGiven() {
    if (countdownRanOut_) {
        return;
    }
    if (engine::SceneObject* level = engine::refAt(Levels, currentLevel)) {
        // A level whose object has no level1 component gets no goal check, but the win sound below
        // still plays.
        if (auto* goal = level->getComponent<level1>()) {
            goal->LevelCheck();
        }
    }
    if (engine::AudioSource* win = AccomplishmentSound.get()) {
        if (!win->isPlaying()) {
            win->play();
        }
    }
}

void Game_Manager::OnFadeScreen() {
    FadeScreen->setActive(true);
}

engine::SceneObject* Game_Manager::GetCurrentMainCharacter() {
    // Follows currentLevel, so the answer changes once ActivateLevel has switched levels.
    return engine::refAt(LevelMainCharacters, currentLevel);
}

void Game_Manager::OffCanvas(bool State) {
    HUDCanvas->setActive(State);
    Canvas->setActive(State);
}

void Game_Manager::LevelCleared(int level) {
    // Progress grows by one, and only for a level above the saved count: with 2 cleared, level 3
    // makes it 3, while replaying level 2 leaves it and the stored value alone.
    if (LevelsCleared < level) {
        LevelsCleared += 1;
        service<engine::PreferenceStore>().setInt(PrefKeys::LevelsCleared, LevelsCleared);
    }
    invokeLater("ClearedScreen", kClearedScreenDelay);
}

void Game_Manager::ClearedScreen() {
    showScreen(kClearedScreen);
    // The 300 coins are paid here and not in LevelCleared, so leaving the scene before the delay
    // ends forgoes them; replays are paid too.
    service<engine::PreferenceStore>().addInt(PrefKeys::Coins, kClearReward);
}

void Game_Manager::BTM(int Num) {
    // Must be set before the load: this object goes with its scene, while the shared value remains
    // for the menu to read.
    SettingMenuShared::currentScreen = Num;
    scenes().loadScene(kMenuScene);
}

void Game_Manager::exit_yes(int Num) {
    BTM(Num);
}

void Game_Manager::restart_yes() {
    scenes().loadScene(kGameplayScene);
}

void Game_Manager::ResetTheGame() {
    // Reloads whichever scene is active, where restart_yes loads a fixed index.
    scenes().loadScene(scenes().activeScene()->buildIndex());
}

void Game_Manager::cleareNextButton() {
    auto& prefs = service<engine::PreferenceStore>();
    // Levels are indexed from zero, so the count of cleared levels is the index of the next one: 3
    // cleared selects index 3, the fourth level. Nothing is loaded here; onCreate reads the value
    // when the gameplay scene next starts.
    prefs.setInt(PrefKeys::LevelToPlay, prefs.getInt(PrefKeys::LevelsCleared));
    SettingMenuShared::OnRequiredScreen = 1;
}

void Game_Manager::PlayButtonClick() {
    if (engine::AudioSource* click = ButtonClick.get()) {
        // A press while the click is still sounding is silent instead of restarting it.
        if (!click->isPlaying()) {
            click->play();
        }
    }
}
