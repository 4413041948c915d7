/*
 * Runs the menu from a screen index and a pass repeated in each frame. showScreen switches one
 * screen on and records its index; onFrame then refreshes bars, arrows, canvas mode, volumes and
 * coin labels from the sliders and the preference store. The loading screen serves twice: the menu
 * opens on it, and next() returns to it with a flag set, from which leaveLoadingScreen tells
 * whether to load the level or show a menu screen. The costume shop works on PlayerCounter, with
 * ownership and coins kept in the store.
 */
#include "menu/SettingMenu.h"

#include "ads/AdController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/Application.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextGraphic.h"
#include "shared/PrefKeys.h"

#include <cctype>
#include <string_view>

namespace {
constexpr int kGameplayScene = 1;
// Six seconds of frame-time steps add up to a hair under 1 in floats; the bar is full all the same.
constexpr float kFullBar = 1.0f - 1e-5f;

// This helper and the two below skip an empty reference, so such a slot may stay unassigned.
// Members used directly, such as the sliders, the fill bars and MainCanvas, must be set in the
// scene.
void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.get()) {
        o->setActive(active);
    }
}

void setText(const engine::Ref<engine::TextGraphic>& label, const std::string& text) {
    if (engine::TextGraphic* l = label.get()) {
        l->text = text;
    }
}

void setVolume(const engine::Ref<engine::AudioSource>& source, float volume) {
    if (engine::AudioSource* s = source.get()) {
        s->setVolume(volume);
    }
}

bool activeInHierarchy(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.get();
    return o && o->activeInHierarchy();
}

// Exactly the one at `chosen` active.
void showOnly(const std::vector<engine::Ref<engine::SceneObject>>& objects, int chosen) {
    // An index outside the list matches nothing and switches all the objects off.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        setActive(objects[i], static_cast<int>(i) == chosen);
    }
}

bool isHttpsAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    // Also refuses the bare scheme: at least one character must follow its eight. The same test
    // keeps the loop below inside the text.
    if (address.size() <= scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) {
            return false;
        }
    }
    return true;
}
} // namespace

void SettingMenu::describe(engine::TypeBuilder<SettingMenu>& type) {
    SE_FIELD(type, music_Slider);
    SE_FIELD(type, music_FillBr);
    SE_FIELD(type, sound_FillBr);
    SE_FIELD(type, sound_Slider);
    SE_FIELD(type, screens);
    SE_FIELD(type, Levels);
    SE_FIELD(type, loading_FillBar);
    SE_FIELD(type, santaImage);
    SE_FIELD(type, LevelNextButton);
    SE_FIELD(type, MusicSource);
    SE_FIELD(type, CostumeScreenBG);
    SE_FIELD(type, ButtonClick);
    SE_FIELD(type, UnlockingCharacter);
    SE_FIELD(type, selectedLevel);
    SE_FIELD(type, SwtichToPlayScene);
    SE_FIELD(type, DailyReward);
    SE_FIELD(type, FreeCoins);
    SE_FIELD(type, SpinReward);
    SE_FIELD(type, MenuCoins);
    SE_FIELD(type, DailyRewardCoins);
    SE_FIELD(type, WatchVideoCoins);
    SE_FIELD(type, CostumeSelectionCoins);
    SE_FIELD(type, SpinScreen);
    SE_FIELD(type, Player);
    SE_FIELD(type, LeftButton);
    SE_FIELD(type, RightButton);
    SE_FIELD(type, PriceBox);
    SE_FIELD(type, SelectButton);
    SE_FIELD(type, BuyButton);
    SE_FIELD(type, LockImage);
    SE_FIELD(type, NotEnoughCoins);
    SE_FIELD(type, PriceText);
    SE_FIELD(type, MainCanvas);
    SE_FIELD(type, PurchasedNotice);
    SE_FIELD(type, MoreGamesNotice);
    SE_FIELD(type, MoreGamesAddress);
    SE_OP(type, showScreen);
    SE_OP(type, selectLevel);
    SE_OP(type, next);
    SE_OP(type, Level_Interactable);
    SE_OP(type, dellaysceen);
    SE_OP(type, ChangeSound);
    SE_OP(type, save_button);
    SE_OP(type, PlayButtonClick);
    SE_OP(type, ExitYes);
    SE_OP(type, MoreGames);
    SE_OP(type, Selection_RightButton);
    SE_OP(type, Selection_LeftButton);
    SE_OP(type, CostumePurchasing);
    SE_OP(type, BuyCostume);
    SE_OP(type, offNotEnoughCoins);
    SE_OP(type, offNotices);
}

void SettingMenu::onStart() {
    time().setTimeScale(1.0f);
    auto& prefs = service<engine::PreferenceStore>();
    // The music key stands for both volumes. A first run starts at full volume, while a stored
    // value, even 0, is kept.
    if (!prefs.hasKey(PrefKeys::SliderMusic)) {
        prefs.setFloat(PrefKeys::SliderMusic, 1.0f);
        prefs.setFloat(PrefKeys::SliderSound, 1.0f);
    }
    Level_Interactable();
    // Without notifying: the sound slider's handler would play a click as the menu opens.
    music_Slider->setValueWithoutNotify(prefs.getFloat(PrefKeys::SliderMusic));
    // Both sliders must hold the stored values before the first frame, because storeVolumes then
    // writes the sliders back to the store.
    sound_Slider->setValueWithoutNotify(prefs.getFloat(PrefKeys::SliderSound));
    showScreen(kLoadingScreen);
    setActive(LevelNextButton, false);
    if (engine::AudioSource* music = MusicSource.get()) {
        music->play();
    }
}

void SettingMenu::onFrame() {
    music_FillBr->setFillAmount(music_Slider->value());
    sound_FillBr->setFillAmount(sound_Slider->value());
    showArrows();
    if (currentScreen == kLoadingScreen) {
        runLoadingBar();
    }
    // Comes after the loading bar, which may just have changed the screen, so the canvas mode fits
    // the new screen in the same frame.
    followCanvasMode();
    storeVolumes();
    applyVolumes();
    showCoins();
}

void SettingMenu::runLoadingBar() {
    // Each frame adds its share of the loading time: with six seconds, a frame of 0.03 s adds
    // 0.005, so 200 such frames fill the bar.
    loading_FillBar->setFillAmount(loading_FillBar->fillAmount() + time().deltaTime() / kLoadingSeconds);
    rideSanta();
    if (loading_FillBar->fillAmount() >= kFullBar) {
        leaveLoadingScreen();
    }
}

void SettingMenu::rideSanta() {
    engine::RectTransform* bar = loading_FillBar->rectTransform();
    engine::RectTransform* santa = santaImage->rectTransform();
    // The image rides on the end of the fill: on a bar 400 wide that is a quarter full its x is
    // 100. Its height is kept.
    if (bar && santa) {
        santa->setAnchoredPosition(
            {bar->rect().width() * loading_FillBar->fillAmount(), santa->anchoredPosition().y});
    }
}

void SettingMenu::leaveLoadingScreen() {
    if (SwtichToPlayScene) {
        // Cleared first, so a further frame on this screen does not ask for the ad and the load
        // again.
        SwtichToPlayScene = false;
        // The controller outlives the load and shows its ad a frame later; without one the level
        // starts all the same.
        if (AdController* ads = AdController::Instance()) {
            ads->ShowInterstitialAd1();
        }
        scenes().loadScene(kGameplayScene);
    } else if (OnRequiredScreen == 1) {
        showScreen(kCostumeScreen);
        // The request counts once; the next time the bar fills without a level to load, the main
        // menu follows.
        OnRequiredScreen = 0;
    } else if (OnRequiredScreen == 0) {
        showScreen(kMainMenuScreen);
    }
}

void SettingMenu::followCanvasMode() {
    // With a reward window open on the costume screen neither branch applies, and the canvas keeps
    // the mode it had.
    if (currentScreen != kCostumeScreen) {
        MainCanvas->renderMode = engine::Canvas::RenderMode::ScreenOverlay;
    } else if (!anyRewardWindowOpen()) {
        // The costume models stand in the scene; the canvas goes behind them into camera space.
        MainCanvas->renderMode = engine::Canvas::RenderMode::ScreenCamera;
    }
}

bool SettingMenu::anyRewardWindowOpen() const {
    // Tests the whole hierarchy, so a window that is switched on under an inactive parent does not
    // count as open.
    return activeInHierarchy(SpinReward) || activeInHierarchy(FreeCoins) || activeInHierarchy(DailyReward);
}

void SettingMenu::storeVolumes() {
    auto& prefs = service<engine::PreferenceStore>();
    prefs.setFloat(PrefKeys::SliderMusic, music_Slider->value());
    prefs.setFloat(PrefKeys::SliderSound, sound_Slider->value());
}

void SettingMenu::applyVolumes() {
    setVolume(MusicSource, music_Slider->value());
    // The costume screen's source follows the music slider, yet BuyCostume also plays the
    // unlocking sound through it, so that sound has the music volume.
    setVolume(CostumeScreenBG, music_Slider->value());
    setVolume(ButtonClick, sound_Slider->value());
}

void SettingMenu::showCoins() {
    auto& prefs = service<engine::PreferenceStore>();
    for (auto* label :
         {&MenuCoins, &DailyRewardCoins, &WatchVideoCoins, &CostumeSelectionCoins, &SpinScreen}) {
        // The labels all read the same stored balance in each frame, so a purchase or payment into
        // it appears without anyone notifying the menu.
        setText(*label, std::to_string(prefs.getInt(PrefKeys::Coins)));
    }
}

void SettingMenu::showArrows() {
    // Hiding the arrow at either end is what keeps PlayerCounter between 0 and kLastCostume; the
    // two selection methods step it without a check of their own.
    setActive(LeftButton, PlayerCounter != 0);
    setActive(RightButton, PlayerCounter != kLastCostume);
}

void SettingMenu::showScreen(int screen) {
    // The size is cast before the subtraction because an unsigned 0 minus 1 would wrap to a huge
    // number. An index past the end leaves the current screen as it is.
    if (screen > static_cast<int>(screens.size()) - 1) {
        return;
    }
    currentScreen = screen;
    showOnly(screens, screen);
    if (screen == kCostumeScreen) {
        // PlayerCounter may still point at the costume viewed last, so model, price and buttons
        // are all set from it on entry.
        showCostumeModel();
        CostumePurchasing();
    }
}

void SettingMenu::Level_Interactable() {
    auto& prefs = service<engine::PreferenceStore>();
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        if (engine::Button* button = Levels[i].get()) {
            // Level i opens once LevelsCleared has reached i: with 2 cleared, the buttons 0, 1 and
            // 2 can be pressed.
            button->setInteractable(prefs.getInt(PrefKeys::LevelsCleared) >= static_cast<int>(i));
        }
    }
}

void SettingMenu::selectLevel(int levelClicked) {
    ThirdPersonCharacterShared::Level_Number = levelClicked;
    auto& prefs = service<engine::PreferenceStore>();
    prefs.setInt(PrefKeys::TimelineNum, levelClicked);
    selectedLevel = levelClicked;
    // The same rule as in Level_Interactable: with 2 cleared, choosing level 2 shows the next
    // button and choosing 3 hides it.
    setActive(LevelNextButton, prefs.getInt(PrefKeys::LevelsCleared) >= levelClicked);
}

void SettingMenu::next() {
    time().setTimeScale(1.0f);
    // The bar is still full from the menu's opening; without the reset the loading screen would be
    // left in its first frame.
    loading_FillBar->setFillAmount(0.0f);
    SwtichToPlayScene = true;
    showScreen(kLoadingScreen);
    auto& prefs = service<engine::PreferenceStore>();
    prefs.setInt(PrefKeys::LevelToPlay, selectedLevel);
    // Flushed here so that the chosen level is saved before the scene changes.
    prefs.flush();
}

void SettingMenu::dellaysceen() {
    // Goes straight to the level, without the loading bar and the ad that next() leads to.
    scenes().loadScene(kGameplayScene);
}

void SettingMenu::ChangeSound(float val) {
    engine::AudioSource& click = *ButtonClick;
    click.setVolume(val);
    service<engine::PreferenceStore>().setFloat(PrefKeys::SliderSound, sound_Slider->value());
    // Dragging the slider previews the click at the new volume.
    if (!click.isPlaying()) {
        // Started only when silent, since a drag calls this for many values in a row and would
        // keep restarting the click.
        click.play();
    }
}

void SettingMenu::save_button() {
    storeVolumes();
}

void SettingMenu::PlayButtonClick() {
    ButtonClick->play();
}

void SettingMenu::ExitYes() {
    service<engine::Application>().quit();
}

void SettingMenu::MoreGames() {
    // A refused address and a failed opening both fall through to the notice; only a successful
    // opening returns early.
    if (!isHttpsAddress(MoreGamesAddress)) {
        log().error("SettingMenu.MoreGamesAddress \"" + MoreGamesAddress +
                    "\" is not an https address; set it in the menu scene to the developer page, "
                    "starting with https://");
    } else if (service<engine::AddressOpener>().open(MoreGamesAddress)) {
        return;
    }
    // Nothing opened: the player is told so rather than left wondering.
    setActive(MoreGamesNotice, true);
    // The method is named by a string, so renaming offNotices means changing this text and the one
    // in BuyCostume; the compiler would not notice a mismatch.
    invokeLater("offNotices", kNoticeSeconds);
}

void SettingMenu::Selection_RightButton() {
    // Stepped first, because the model, the price and the ownership shown below are all read from
    // PlayerCounter.
    PlayerCounter += 1;
    showCostumeModel();
    CostumePurchasing();
    setActive(RightButton, PlayerCounter != kLastCostume);
}

void SettingMenu::Selection_LeftButton() {
    PlayerCounter -= 1;
    showCostumeModel();
    CostumePurchasing();
    setActive(LeftButton, PlayerCounter != 0);
}

void SettingMenu::showCostumeModel() {
    showOnly(Player, PlayerCounter);
}

void SettingMenu::CostumePurchasing() {
    // The price grows with the index: costume 0 costs nothing and costume 3 costs three steps.
    // BuyCostume uses the same formula, so the two must change together.
    setText(PriceText, std::to_string(PlayerCounter * kCostumePriceStep));
    const int lock =
        service<engine::PreferenceStore>().getInt(PrefKeys::LockPrefix + std::to_string(PlayerCounter));
    // Despite the key's name, a stored 1 means bought. Costume 0 counts as owned without an entry.
    showOwnership(lock == 1 || PlayerCounter == 0);
}

void SettingMenu::showOwnership(bool owned) {
    // Price, buy button and lock image are shown together and exclude the select button, so a
    // costume can be either bought or selected.
    setActive(PriceBox, !owned);
    setActive(BuyButton, !owned);
    setActive(LockImage, !owned);
    setActive(SelectButton, owned);
}

void SettingMenu::BuyCostume() {
    auto& prefs = service<engine::PreferenceStore>();
    const int price = PlayerCounter * kCostumePriceStep;
    // A balance equal to the price is enough. When it falls short, the method returns before
    // anything is stored.
    if (prefs.getInt(PrefKeys::Coins) < price) {
        setActive(NotEnoughCoins, true);
        invokeLater("offNotEnoughCoins", kNotEnoughCoinsSeconds);
        return;
    }
    if (engine::AudioSource* source = CostumeScreenBG.get()) {
        source->playOneShot(UnlockingCharacter);
    }
    prefs.setInt(PrefKeys::LockPrefix + std::to_string(PlayerCounter), 1);
    prefs.setInt(PrefKeys::Coins, prefs.getInt(PrefKeys::Coins) - price);
    // Switches the buttons directly instead of reading the entry just written back from the store.
    showOwnership(true);
    setActive(PurchasedNotice, true);
    invokeLater("offNotices", kNoticeSeconds);
}

void SettingMenu::offNotices() {
    // Clears both notices, so purchases and MoreGames can share one delayed call.
    setActive(PurchasedNotice, false);
    setActive(MoreGamesNotice, false);
}

void SettingMenu::offNotEnoughCoins() {
    setActive(NotEnoughCoins, false);
}
