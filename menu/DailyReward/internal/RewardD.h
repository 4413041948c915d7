#pragma once
// One entry ("day") of a reward window: its claim button, the amount on its label, and its status,
// stored under its own key. Each status is announced through the event of the same name, which the
// scene wires to the entry's visuals; the window announces every entry's status when it opens, so
// Claimed also comes for entries paid long ago. Paid comes only right after a payment: what
// celebrates one (a coin burst) hangs on it.

#include "internal/RisingLabel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/TypeRegistry.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class TextGraphic;
} // namespace engine

class RewardD : public engine::Component {
public:
    enum class ClaimStatus { Claimed = 0, NotClaimed = 1, AwaitingClaim = 2, AvailableToClaim = 3 };

    static void describe(engine::TypeBuilder<RewardD>& type);

    // Replaced by the window when it starts.
    std::string Unique_claimPrefKey = "claim_1";
    engine::Ref<engine::Button> button;
    engine::Ref<engine::TextGraphic> rewardText;
    bool isWatchVideo = false;
    engine::Event Claimed;
    engine::Event NotClaimed;
    engine::Event AwaitingClaim;
    engine::Event AvailableToClaim;
    engine::Event Paid;

    // The amount on the label; 0 without a label, and 0 (logged) when the label is no whole number.
    int Reward() const;

    // Read: NotClaimed when nothing is stored; values beyond the last status read as AvailableToClaim.
    ClaimStatus claimStatus() const;
    // Stores the status, held within the four values, then announces it.
    void setClaimStatus(ClaimStatus status);

    // Pays the amount into the integer under `RewardPrefKey` (again, if run again), lets the label
    // rise, marks the entry claimed and raises Paid.
    void ClaimReward(std::string RewardPrefKey);
    void AwaitClaim();
    void InvokeClaimEvent();

protected:
    // A window closed while the amount rises puts the label back at once.
    void onDisable() override;

private:
    engine::Routine MoveRewardTextUp();
    void endRise();

    std::optional<RisingLabel> rising_;
    engine::RoutineId riseRoutine_ = 0;
};
