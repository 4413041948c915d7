/*
 * Runs the prize wheel's cool-down and payment. A click on the spin button asks for a rewarded
 * video; its callback calls spin(), which locks the buttons and gives the wheel a second callback,
 * and that one reaches GiveReward with the prize. GiveReward starts the wait, pays and switches
 * the component on, so that the per-frame work counts down until the wait is over, unlocks the
 * buttons and switches itself off again.
 */
#include "Rewards/internal/SpinReward.h"

#include "Rewards/internal/SpinRotator.h"
#include "Rewards/internal/SpinTimeDisplayBar.h"
#include "ads/AdController.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"

void SpinReward::describe(engine::TypeBuilder<SpinReward>& type) {
    SE_FIELD(type, OpenSpinWindowBtn);
    SE_FIELD(type, SpinWindow);
    SE_FIELD(type, CloseSpinWindowBtn);
    SE_FIELD(type, SpinButton);
    SE_FIELD(type, OpenSpinWindowBtnInteraction);
    SE_FIELD(type, DateTimeStoredPrefKey);
    SE_FIELD(type, timeInSeconds);
    SE_FIELD(type, avoidDeactiveTimeDisplayBar);
    SE_FIELD(type, spinTimeDisplayBar);
    SE_FIELD(type, RewardPrefKey);
    SE_FIELD(type, spinRotator);
    SE_FIELD(type, onSpinComplete);
    type.property("NextDateTimeStored", &SpinReward::NextDateTimeStored, &SpinReward::setNextDateTimeStored);
    SE_OP(type, OpenWindow);
    SE_OP(type, CloseWindow);
    SE_OP(type, SetActiveSpinWindow);
    SE_OP(type, SpinButtonClicked);
    SE_OP(type, GiveReward);
    SE_OP(type, DisableButtonsInteraction);
    SE_OP(type, EnableButtonsInteraction);
    SE_OP(type, ShowTimeSpanInText);
}

std::string SpinReward::NextDateTimeStored() const {
    return nextSpin().stored();
}

void SpinReward::setNextDateTimeStored(const std::string& text) {
    nextSpin().store(text);
}

void SpinReward::onCreate() {
    // The buttons start locked and only onFrame unlocks them, after it has checked the stored
    // time, so a spin cannot be clicked before that check. The close button stays usable.
    DisableButtonsInteraction();
    InteractableButton(CloseSpinWindowBtn, true);
    listeners_.add(OpenSpinWindowBtn, [this] { OpenWindow(); });
    listeners_.add(CloseSpinWindowBtn, [this] { CloseWindow(); });
    listeners_.add(SpinButton, [this] { SpinButtonClicked(); });
    if (nextSpin().pending()) {
        object().setActive(false);
    }
}

void SpinReward::onFrame() {
    ShowTimeSpanInText();
    // The display has to be refreshed before this check, since no later frame updates it once the
    // component is off.
    if (!nextSpin().pending()) {
        EnableButtonsInteraction();
        // Nothing to count down until a payment switches this on again.
        setEnabled(false);
    }
}

void SpinReward::onDestroy() {
    // The listeners capture this object, so they must not outlive it.
    listeners_.removeAll();
}

void SpinReward::OpenWindow() {
    SetActiveSpinWindow(true);
}

void SpinReward::CloseWindow() {
    SetActiveSpinWindow(false);
}

void SpinReward::SetActiveSpinWindow(bool value) {
    if (engine::SceneObject* window = SpinWindow.get()) {
        window->setActive(value);
    }
}

void SpinReward::SpinButtonClicked() {
    AdController* ads = AdController::Instance();
    if (!ads) {
        log().warning("No ad controller in the loaded scenes: the wheel on \"" + object().path() +
                      "\" cannot offer its video. Add the AdController object to the scene.");
        return;
    }
    // Nothing is locked before the reward arrives. The controller keeps its callback across scene
    // loads, so the wheel may be gone when it runs.
    ads->ShowRewardedAd([wheel = engine::Ref<SpinReward>(this)] {
        if (SpinReward* w = wheel.get()) {
            w->spin();
        }
    });
}

void SpinReward::spin() {
    // The close button is locked as well, so it cannot shut the window while the wheel turns;
    // GiveReward unlocks it.
    InteractableButton(CloseSpinWindowBtn, false);
    DisableButtonsInteraction();
    if (SpinRotator* rotator = spinRotator.get()) {
        rotator->StartRotating([wheel = engine::Ref<SpinReward>(this)](int reward) {
            if (SpinReward* w = wheel.get()) {
                w->GiveReward(reward);
            }
        });
    }
}

void SpinReward::GiveReward(int reward) {
    nextSpin().startWait(timeInSeconds);
    InteractableButton(CloseSpinWindowBtn, true);
    service<engine::PreferenceStore>().addInt(RewardPrefKey, reward);
    // Raised after the wait and the payment are stored, so a listener that reads the store finds
    // the new balance.
    onSpinComplete.raise();
    // onFrame switched the component off when the last wait ended; without this the countdown
    // would stand still and the spin button would stay locked.
    setEnabled(true);
}

void SpinReward::DisableButtonsInteraction() {
    setButtonsInteraction(false);
}

void SpinReward::EnableButtonsInteraction() {
    setButtonsInteraction(true);
}

void SpinReward::setButtonsInteraction(bool value) {
    InteractableButton(SpinButton, value);
    if (OpenSpinWindowBtnInteraction) {
        InteractableButton(OpenSpinWindowBtn, value);
    }
}

void SpinReward::InteractableButton(const engine::Ref<engine::Button>& btn, bool value) {
    if (engine::Button* button = btn.get()) {
        button->setInteractable(value);
    }
}

void SpinReward::SetActiveButton(const engine::Ref<engine::Button>& btn, bool value) {
    if (engine::Button* button = btn.get()) {
        button->object().setActive(value);
    }
}

void SpinReward::ShowTimeSpanInText() {
    SpinTimeDisplayBar* display = spinTimeDisplayBar.get();
    // The main label is required here: without it the further labels of the display are not
    // updated either.
    if (!display || !display->timerText) {
        return;
    }
    std::string text = nextSpin().countdown();
    if (avoidDeactiveTimeDisplayBar) {
        if (text.empty()) {
            text = "00:00:00";
        }
    } else {
        // The display object follows the text: hidden while the countdown is empty, shown again as
        // soon as a wait gives it text.
        display->object().setActive(!text.empty());
    }
    display->setTimerText(text);
}
