#pragma once
// A reward window: a row of entries claimed one after another, one per waiting period. Claiming an
// entry pays its amount, stores when the next one may be claimed and lets the next entry wait; once
// the time has passed that entry becomes claimable. After the last entry the row starts again from
// the first, after the reset period. A watch-video entry pays only once a rewarded video has granted
// its reward. Entries, statuses and the next-claim time survive restarts in the preference store.
//
// The entries are the RewardD components on the window object and below it, inactive ones
// included, in hierarchy order; entry i keeps its status under DateTimeStoredPrefKey + "_Claim" + i.
// At its first activation in a visit of the menu the window closes itself at once while a wait is
// pending; reopened later in the same visit it shows the countdown.

#include "internal/ButtonListeners.h"
#include "internal/NextAvailability.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine {
class Button;
}
class RewardD;
class TimeDisplayBar;

class RewardTimer : public engine::Component {
public:
    static void describe(engine::TypeBuilder<RewardTimer>& type);

    std::vector<engine::Ref<RewardD>> rewardData;
    std::string DateTimeStoredPrefKey = "DateTimeStored";
    // Waiting period after an entry that is not the last.
    std::int32_t timeInSeconds = 0;
    // Waiting period after the last entry; below 1, timeInSeconds serves.
    std::int32_t resetTimeInSeconds = 0;
    engine::Ref<TimeDisplayBar> timeDisplayBar;
    std::string RewardPrefKey = "Coins";
    engine::Ref<engine::Button> currentActiveButton;
    engine::Ref<engine::Button> ClaimButton;

    // The next-claim time as stored, "" when none.
    std::string NextDateTimeStored() const;
    void setNextDateTimeStored(const std::string& text);

    void GetAllRewardDInChildren();
    void InteractableButton(const engine::Ref<engine::Button>& btn, bool value);
    void ClaimButtonClicked();
    void OnTimePassed();
    void ResetClaim();
    void GiveRewardOnWatchVideoComplete(int rIndex);
    void GiveReward(int rIndex);
    void ShowTimeSpanInText();

protected:
    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

private:
    NextAvailability nextClaim() const { return NextAvailability(*this, DateTimeStoredPrefKey); }
    RewardD* entry(int index) const;
    int waitingPeriodAfter(int rIndex) const;

    ButtonListeners listeners_;
};
