/*
 * Runs a row of rewards that open one at a time, with a wait after each claim. onCreate collects
 * the entries, wires their buttons and closes them; onFrame shows the countdown and, once no wait
 * is pending, has OnTimePassed open an entry, then disables itself. A click on the entry, or on
 * ClaimButton which forwards it, leads to GiveReward, after a video for watch-video entries.
 * GiveReward pays, starts the next wait, marks the following entry as awaiting and enables onFrame
 * again.
 */
#include "DailyReward/internal/RewardTimer.h"

#include "DailyReward/internal/RewardD.h"
#include "DailyReward/internal/TimeDisplayBar.h"
#include "ads/AdController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

using ClaimStatus = RewardD::ClaimStatus;

void RewardTimer::describe(engine::TypeBuilder<RewardTimer>& type) {
    SE_FIELD(type, rewardData);
    SE_FIELD(type, DateTimeStoredPrefKey);
    SE_FIELD(type, timeInSeconds);
    SE_FIELD(type, resetTimeInSeconds);
    SE_FIELD(type, timeDisplayBar);
    SE_FIELD(type, RewardPrefKey);
    SE_FIELD(type, currentActiveButton);
    SE_FIELD(type, ClaimButton);
    type.property("NextDateTimeStored", &RewardTimer::NextDateTimeStored,
                  &RewardTimer::setNextDateTimeStored);
    SE_OP(type, GetAllRewardDInChildren);
    SE_OP(type, ClaimButtonClicked);
    SE_OP(type, OnTimePassed);
    SE_OP(type, ResetClaim);
    SE_OP(type, GiveRewardOnWatchVideoComplete);
    SE_OP(type, GiveReward);
    SE_OP(type, ShowTimeSpanInText);
}

std::string RewardTimer::NextDateTimeStored() const {
    return nextClaim().stored();
}

void RewardTimer::setNextDateTimeStored(const std::string& text) {
    nextClaim().store(text);
}

void RewardTimer::onCreate() {
    GetAllRewardDInChildren();
    for (int i = 0; i < static_cast<int>(rewardData.size()); ++i) {
        RewardD& reward = *rewardData[static_cast<std::size_t>(i)];
        if (reward.isWatchVideo) {
            listeners_.add(reward.button, [this, i] { GiveRewardOnWatchVideoComplete(i); });
        } else {
            listeners_.add(reward.button, [this, i] { GiveReward(i); });
        }
        // Buttons start closed; OnTimePassed opens the one that is due.
        InteractableButton(reward.button, false);
        // Announces the stored status so that visuals wired to the events match it from the start.
        reward.InvokeClaimEvent();
    }
    listeners_.add(ClaimButton, [this] { ClaimButtonClicked(); });
    // While a wait is still running, the window hides itself on creation.
    if (nextClaim().pending()) {
        object().setActive(false);
    }
}

void RewardTimer::onFrame() {
    ShowTimeSpanInText();
    if (!nextClaim().pending()) {
        OnTimePassed();
        // Nothing to count down until the next claim switches this on again.
        setEnabled(false);
    }
}

void RewardTimer::onDestroy() {
    listeners_.removeAll();
}

void RewardTimer::GetAllRewardDInChildren() {
    rewardData.clear();
    for (RewardD* reward : object().getComponentsInChildren<RewardD>(true)) {
        // The key ends in the entry's position: with the prefix "Day" the first two are
        // "Day_Claim0" and "Day_Claim1". Reordering the children therefore attaches stored
        // statuses to different entries.
        reward->Unique_claimPrefKey = DateTimeStoredPrefKey + "_Claim" + std::to_string(rewardData.size());
        rewardData.emplace_back(reward);
    }
}

RewardD* RewardTimer::entry(int index) const {
    return engine::refAt(rewardData, index);
}

// Opening a button also makes it the target of ClaimButton and opens that one. Closing a button
// leaves both as they are.
void RewardTimer::InteractableButton(const engine::Ref<engine::Button>& btn, bool value) {
    engine::Button* button = btn.get();
    if (!button) {
        return;
    }
    button->setInteractable(value);
    if (value) {
        currentActiveButton = btn;
        if (engine::Button* claim = ClaimButton.get()) {
            claim->setInteractable(true);
        }
    }
}

// Forwards the click to the entry opened last, and does nothing when there is none or its button
// is closed.
void RewardTimer::ClaimButtonClicked() {
    engine::Button* active = currentActiveButton.get();
    if (!active || !active->interactable()) {
        return;
    }
    if (engine::Button* claim = ClaimButton.get()) {
        claim->setInteractable(false);
    }
    // The entry's own handler decides: a watch-video entry asks for its video first.
    active->onClick.raise();
    currentActiveButton.reset();
}

// Opens the first entry that is awaiting or available, then stops. With Claimed, AwaitingClaim,
// NotClaimed, entry 1 becomes AvailableToClaim and its button opens, while entry 2 stays closed.
void RewardTimer::OnTimePassed() {
    for (int i = 0; i < static_cast<int>(rewardData.size()); ++i) {
        RewardD* reward = entry(i);
        if (!reward || !reward->button) {
            continue;
        }
        const ClaimStatus status = reward->claimStatus();
        if (status != ClaimStatus::AwaitingClaim && status != ClaimStatus::AvailableToClaim) {
            continue;
        }
        if (status == ClaimStatus::AwaitingClaim) {
            // Entry 0 is set to awaiting when GiveReward wraps round from the last entry.
            if (i != 0) {
                reward->setClaimStatus(ClaimStatus::AvailableToClaim);
            } else {
                // The row has come round to its start: a new cycle.
                ResetClaim();
            }
        }
        InteractableButton(reward->button, true);
        return;
    }
    // Reached when no entry with a button is awaiting or available, for example on a first run
    // where all read NotClaimed.
    ResetClaim();
}

// Makes entry 0 claimable and sets the others to NotClaimed, overwriting the statuses of the
// previous cycle.
void RewardTimer::ResetClaim() {
    for (int i = 0; i < static_cast<int>(rewardData.size()); ++i) {
        RewardD* reward = entry(i);
        if (!reward) {
            continue;
        }
        if (i == 0) {
            reward->setClaimStatus(ClaimStatus::AvailableToClaim);
            InteractableButton(reward->button, true);
        } else {
            reward->setClaimStatus(ClaimStatus::NotClaimed);
        }
    }
}

void RewardTimer::GiveRewardOnWatchVideoComplete(int rIndex) {
    AdController* ads = AdController::Instance();
    if (!ads) {
        log().warning("No ad controller in the loaded scenes: the watch-video reward of \"" +
                      object().path() + "\" cannot be offered. Add the AdController object to the scene.");
        return;
    }
    // The controller keeps its callback across scene loads; the window may be gone when it runs.
    ads->ShowRewardedAd([window = engine::Ref<RewardTimer>(this), rIndex] {
        if (RewardTimer* w = window.get()) {
            w->GiveReward(rIndex);
        }
    });
}

// The last entry is followed by the reset time if that is at least 1, otherwise by the normal
// wait. With three entries, indexes 0 and 1 use timeInSeconds and index 2 uses resetTimeInSeconds.
int RewardTimer::waitingPeriodAfter(int rIndex) const {
    if (rIndex + 1 < static_cast<int>(rewardData.size())) {
        return timeInSeconds;
    }
    return resetTimeInSeconds >= 1 ? resetTimeInSeconds : timeInSeconds;
}

void RewardTimer::GiveReward(int rIndex) {
    RewardD* reward = entry(rIndex);
    if (!reward) {
        return;
    }
    reward->ClaimReward(RewardPrefKey);
    InteractableButton(reward->button, false);
    nextClaim().startWait(waitingPeriodAfter(rIndex));
    // The remainder wraps the last entry to the first: with three entries, index 2 leads to 0. A
    // single entry follows itself, so its fresh Claimed status becomes AwaitingClaim; that is why
    // this comes after ClaimReward.
    if (RewardD* following = entry((rIndex + 1) % static_cast<int>(rewardData.size()))) {
        following->AwaitClaim();
    }
    // onFrame switched the component off when the last wait ended; the new countdown needs it
    // running.
    setEnabled(true);
}

void RewardTimer::ShowTimeSpanInText() {
    TimeDisplayBar* display = timeDisplayBar.get();
    if (!display || !display->timerText) {
        return;
    }
    const std::string text = nextClaim().countdown();
    display->setTimerText(text);
    // An empty countdown text hides the whole display, and a later non-empty one brings it back.
    display->object().setActive(!text.empty());
}
