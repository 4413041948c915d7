#pragma once
// The menu scene's controller. It shows one screen at a time (0 loading, 1 main menu, 5 costumes; the
// scene's buttons give the others their numbers), runs the loading bar that leads to the main menu or
// into the chosen level, keeps the two volume sliders in the store, shows the coin balance, and runs
// the costume carousel and shop.
//
// Its class-wide values outlive scene loads and carry the hand-over between the menu and the gameplay
// scene; they start at 0 with the application.

#include "platform/audio/ClipRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "shared/SharedValues.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Button;
class Canvas;
class Image;
class Slider;
class TextGraphic;
} // namespace engine

class SettingMenu : public engine::Component, public SettingMenuShared {
public:
    static void describe(engine::TypeBuilder<SettingMenu>& type);

    static constexpr int kLoadingScreen = 0;
    static constexpr int kMainMenuScreen = 1;
    static constexpr int kCostumeScreen = 5;
    static constexpr float kLoadingSeconds = 6.0f;
    static constexpr int kLastCostume = 4;
    static constexpr int kCostumePriceStep = 400;
    static constexpr float kNotEnoughCoinsSeconds = 2.0f;
    static constexpr float kNoticeSeconds = 2.5f;

    engine::Ref<engine::Slider> music_Slider;
    engine::Ref<engine::Image> music_FillBr;
    engine::Ref<engine::Image> sound_FillBr;
    engine::Ref<engine::Slider> sound_Slider;
    std::vector<engine::Ref<engine::SceneObject>> screens;
    std::vector<engine::Ref<engine::Button>> Levels;
    engine::Ref<engine::Image> loading_FillBar;
    engine::Ref<engine::Image> santaImage;
    engine::Ref<engine::SceneObject> LevelNextButton;
    engine::Ref<engine::AudioSource> MusicSource;
    engine::Ref<engine::AudioSource> CostumeScreenBG;
    engine::Ref<engine::AudioSource> ButtonClick;
    engine::ClipRef UnlockingCharacter;
    std::int32_t selectedLevel = 0;
    bool SwtichToPlayScene = false;
    engine::Ref<engine::SceneObject> DailyReward;
    engine::Ref<engine::SceneObject> FreeCoins;
    engine::Ref<engine::SceneObject> SpinReward;
    engine::Ref<engine::TextGraphic> MenuCoins;
    engine::Ref<engine::TextGraphic> DailyRewardCoins;
    engine::Ref<engine::TextGraphic> WatchVideoCoins;
    engine::Ref<engine::TextGraphic> CostumeSelectionCoins;
    engine::Ref<engine::TextGraphic> SpinScreen;
    std::vector<engine::Ref<engine::SceneObject>> Player;
    engine::Ref<engine::SceneObject> LeftButton;
    engine::Ref<engine::SceneObject> RightButton;
    engine::Ref<engine::SceneObject> PriceBox;
    engine::Ref<engine::SceneObject> SelectButton;
    engine::Ref<engine::SceneObject> BuyButton;
    engine::Ref<engine::SceneObject> LockImage;
    engine::Ref<engine::SceneObject> NotEnoughCoins;
    engine::Ref<engine::TextGraphic> PriceText;
    engine::Ref<engine::Canvas> MainCanvas;
    // Shown for a while after a costume is bought, and when the page of other games cannot be opened.
    engine::Ref<engine::SceneObject> PurchasedNotice;
    engine::Ref<engine::SceneObject> MoreGamesNotice;
    // The maker's page of other games, opened by MoreGames. Only https addresses are opened.
    std::string MoreGamesAddress = "https://play.google.com/store/apps/developer?id=Santas+Errand+Games";

    // Screens and levels.
    void showScreen(int screen);
    void selectLevel(int levelClicked);
    void next();
    void Level_Interactable();
    void dellaysceen();

    // Volumes and sounds.
    void ChangeSound(float val);
    void save_button();
    void PlayButtonClick();

    // Leaving.
    void ExitYes();
    void MoreGames();

    // Costume carousel and shop.
    void Selection_RightButton();
    void Selection_LeftButton();
    void CostumePurchasing();
    void BuyCostume();
    void offNotEnoughCoins();
    void offNotices();

protected:
    void onStart() override;
    void onFrame() override;

private:
    void runLoadingBar();
    // The picture stands at the bar's filled edge.
    void rideSanta();
    void leaveLoadingScreen();
    void followCanvasMode();
    void storeVolumes();
    void applyVolumes();
    void showCoins();
    void showArrows();
    void showCostumeModel();
    void showOwnership(bool owned);
    bool anyRewardWindowOpen() const;
};
