#pragma once
// The prize wheel's window: the open, close and spin buttons, the cool-down and the payment. A spin
// starts only once a rewarded video has granted its reward; the prize goes into the integer under
// RewardPrefKey and the wheel then locks until the next-spin time, kept in the store.
//
// While a cool-down is pending when this object is first switched on, it switches itself off.

#include "internal/ButtonListeners.h"
#include "internal/NextAvailability.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace engine {
class Button;
}
class SpinRotator;
class SpinTimeDisplayBar;

class SpinReward : public engine::Component {
public:
    static void describe(engine::TypeBuilder<SpinReward>& type);

    engine::Ref<engine::Button> OpenSpinWindowBtn;
    engine::Ref<engine::SceneObject> SpinWindow;
    engine::Ref<engine::Button> CloseSpinWindowBtn;
    engine::Ref<engine::Button> SpinButton;
    // When set, the open button is locked and unlocked together with the spin button.
    bool OpenSpinWindowBtnInteraction = false;
    std::string DateTimeStoredPrefKey = "DateTimeStored";
    // Cool-down after a spin.
    std::int32_t timeInSeconds = 0;
    // When set, the countdown's visibility is left alone and "00:00:00" shows while no cool-down runs.
    bool avoidDeactiveTimeDisplayBar = false;
    engine::Ref<SpinTimeDisplayBar> spinTimeDisplayBar;
    std::string RewardPrefKey = "Coins";
    engine::Ref<SpinRotator> spinRotator;
    engine::Event onSpinComplete;

    // The next-spin time as stored, "" when none.
    std::string NextDateTimeStored() const;
    void setNextDateTimeStored(const std::string& text);

    void OpenWindow();
    void CloseWindow();
    void SetActiveSpinWindow(bool value);
    void SpinButtonClicked();
    void GiveReward(int reward);
    void DisableButtonsInteraction();
    void EnableButtonsInteraction();
    void InteractableButton(const engine::Ref<engine::Button>& btn, bool value);
    void SetActiveButton(const engine::Ref<engine::Button>& btn, bool value);
    void ShowTimeSpanInText();

protected:
    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

private:
    NextAvailability nextSpin() const { return NextAvailability(*this, DateTimeStoredPrefKey); }
    void setButtonsInteraction(bool value);
    void spin();

    ButtonListeners listeners_;
};
