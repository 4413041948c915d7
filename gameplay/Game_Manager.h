#pragma once
// The gameplay scene's coordinator: reads the saved level and volumes, plays the level's intro,
// switches the level's content on, runs the countdown bar, and shows the screens (0 in-game, 1 pause,
// 2 failed, 3 cleared, 9 intro; an index past the list hides them all). It owns the global time
// scale and the buttons that leave or restart the scene.

#include "platform/audio/ClipRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Image;
class TextGraphic;
} // namespace engine

class Game_Manager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Game_Manager>& type);

    static constexpr int kInGameScreen = 0;
    static constexpr int kPauseScreen = 1;
    static constexpr int kFailedScreen = 2;
    static constexpr int kClearedScreen = 3;
    static constexpr int kIntroScreen = 9;
    static constexpr int kNoScreen = 10;
    static constexpr int kClearReward = 300;

    std::vector<engine::Ref<engine::SceneObject>> screens;
    std::vector<engine::Ref<engine::SceneObject>> Levels;
    std::vector<engine::Ref<engine::SceneObject>> LevelMainCharacters;
    std::vector<engine::Ref<engine::SceneObject>> TimeLineCameras;
    std::vector<engine::Ref<engine::SceneObject>> TimeLines;
    std::vector<std::string> TextBeforePickUp;
    std::vector<std::string> TextAfterPickUp;
    std::vector<std::string> LevelDiscriptions;
    engine::Ref<engine::TextGraphic> LevelDiscription;
    engine::Ref<engine::TextGraphic> discription;
    engine::Ref<engine::SceneObject> SkipButton;
    engine::Ref<engine::SceneObject> FadeScreen;
    engine::Ref<engine::SceneObject> MainCamera;
    engine::Ref<engine::SceneObject> Canvas;
    engine::Ref<engine::SceneObject> HUDCanvas;
    engine::Ref<engine::AudioSource> AccomplishmentSound;
    engine::Ref<engine::AudioSource> Failed;
    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::AudioSource> PickUpSound;
    engine::Ref<engine::AudioSource> SetDownSound;
    engine::Ref<engine::AudioSource> CartMovingSound;
    engine::Ref<engine::AudioSource> ButtonClick;
    engine::Ref<engine::AudioSource> BG_Music;
    float MusicVolume = 0.0f;
    float SoundVolume = 0.0f;
    int currentLevel = 0;
    int LevelsCleared = 0;
    int currentScreen = 0;
    engine::Ref<engine::Image> TimeBar;
    float Timer = 120.0f;
    // Seconds the countdown has left, for the HUD's clock; Timer until the countdown first runs.
    float timeLeft = 120.0f;
    engine::ClipRef TimerSound;

    // The live level manager; set when it is created.
    static engine::Ref<Game_Manager> instance;

    void ItemPicked();
    // The player handed the gift over: the current level's goal decides, and the win sound plays.
    // Once the countdown has run out the level is lost, and a hand-over counts for nothing.
    void GiftGiven();
    bool countdownRanOut() const { return countdownRanOut_; }
    void OnFadeScreen();
    engine::SceneObject* GetCurrentMainCharacter();
    void OffCanvas(bool State);
    void LevelCleared(int level);
    void ActivateTimeLIne(int LevelNumber);
    void DeactivateTimeLine(int LevelNumber);
    // The intro's skip button: offers a rewarded video, and ends the intro early once it is earned.
    void SkipTimeline();
    void ActivateLevel(int level);
    void showScreen(int screen);
    void timecontrols();
    void ClearedScreen();
    void BTM(int Num);
    void exit_yes(int Num);
    void restart_yes();
    void ResetTheGame();
    void cleareNextButton();
    void PlayButtonClick();

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;

private:
    engine::Routine ReduceFillAmount();
    void setVolume(engine::Ref<engine::AudioSource>& source, float volume);
    void setCameraAndListener(bool enabled);

    bool countdownRanOut_ = false;
};
