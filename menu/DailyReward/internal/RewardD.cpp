/*
 * Pays out one reward entry and keeps its status in the preference store. ClaimReward adds the
 * amount, starts the label's rise as a routine and goes through setClaimStatus, which stores the
 * status and lets InvokeClaimEvent raise the matching event. The status is not cached, so
 * claimStatus reads the store under the entry's current key each time. rising_ holds a value only
 * while a rise is under way; both the routine's end and endRise restore the label and empty it.
 */
#include "DailyReward/internal/RewardD.h"

#include "internal/RisingLabel.h"
#include "internal/WholeNumber.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextGraphic.h"

#include <algorithm>

namespace {
constexpr int kFirstStatus = static_cast<int>(RewardD::ClaimStatus::Claimed);
constexpr int kLastStatus = static_cast<int>(RewardD::ClaimStatus::AvailableToClaim);
} // namespace

void RewardD::describe(engine::TypeBuilder<RewardD>& type) {
    SE_FIELD(type, Unique_claimPrefKey);
    SE_FIELD(type, button);
    SE_FIELD(type, rewardText);
    SE_FIELD(type, isWatchVideo);
    SE_FIELD(type, Claimed);
    SE_FIELD(type, NotClaimed);
    SE_FIELD(type, AwaitingClaim);
    SE_FIELD(type, AvailableToClaim);
    SE_FIELD(type, Paid);
    type.property("claimStatus", &RewardD::claimStatus, &RewardD::setClaimStatus);
    SE_OP(type, ClaimReward);
    SE_OP(type, AwaitClaim);
    SE_OP(type, InvokeClaimEvent);
}

int RewardD::Reward() const {
    const engine::TextGraphic* label = rewardText.get();
    if (!label) {
        return 0;
    }
    if (std::optional<int> amount = WholeNumber::parse(label->text)) {
        return *amount;
    }
    log().warning("The reward label of \"" + object().path() + "\" reads \"" + label->text +
                  "\", which is no whole number; it pays 0. Give the label its amount in the scene.");
    return 0;
}

RewardD::ClaimStatus RewardD::claimStatus() const {
    const int stored = service<engine::PreferenceStore>().getInt(Unique_claimPrefKey,
                                                                 static_cast<int>(ClaimStatus::NotClaimed));
    // A stored 0, 1 or 2 maps to its own status; 3 and anything out of range, such as -1 or 7,
    // give AvailableToClaim.
    return stored >= kFirstStatus && stored < kLastStatus ? static_cast<ClaimStatus>(stored)
                                                          : ClaimStatus::AvailableToClaim;
}

void RewardD::setClaimStatus(ClaimStatus status) {
    const int value = std::clamp(static_cast<int>(status), kFirstStatus, kLastStatus);
    service<engine::PreferenceStore>().setInt(Unique_claimPrefKey, value);
    // The event is chosen by reading the status back, so the store has to be written first.
    InvokeClaimEvent();
}

void RewardD::ClaimReward(std::string RewardPrefKey) {
    // A second payment while the first still rises reads the plain amount, not "50+", and starts the
    // rise again from it.
    endRise();
    // Reward() parses the label's text, so it has to run before the rise changes that text.
    service<engine::PreferenceStore>().addInt(RewardPrefKey, Reward());
    if (rewardText) {
        // Must be filled before the routine starts, because the routine dereferences it.
        rising_.emplace(*rewardText);
        riseRoutine_ = startRoutine(MoveRewardTextUp());
    }
    // Stored before Paid is raised, so a Paid listener that reads the status already finds
    // Claimed.
    setClaimStatus(ClaimStatus::Claimed);
    Paid.raise();
}

void RewardD::AwaitClaim() {
    setClaimStatus(ClaimStatus::AwaitingClaim);
}

void RewardD::InvokeClaimEvent() {
    switch (claimStatus()) {
    case ClaimStatus::Claimed:
        Claimed.raise();
        break;
    case ClaimStatus::NotClaimed:
        NotClaimed.raise();
        break;
    case ClaimStatus::AwaitingClaim:
        AwaitingClaim.raise();
        break;
    case ClaimStatus::AvailableToClaim:
        AvailableToClaim.raise();
        break;
    }
}

void RewardD::onDisable() {
    endRise();
}

engine::Routine RewardD::MoveRewardTextUp() {
    while (rising_->rising()) {
        rising_->rise(time().deltaTime());
        co_await engine::wait::endOfFrame();
    }
    rising_->putBackText();
    rising_->putBackPosition();
    // Emptying it tells a later endRise that there is nothing left to stop or restore.
    rising_.reset();
}

// Cuts a rise short and does nothing when none is running, so ClaimReward and onDisable can call
// it unconditionally.
void RewardD::endRise() {
    if (!rising_) {
        return;
    }
    // Stopped before rising_ is emptied, since a resumed routine would dereference an empty
    // optional.
    stopRoutine(riseRoutine_);
    rising_->putBackText();
    rising_->putBackPosition();
    rising_.reset();
}
