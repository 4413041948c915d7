/*
 * Shows the rewarded placement and pays the controller's callback only for a view watched to its
 * end. The next ad is already requested when a show starts or is clicked, and once more after a
 * completed view.
 */
#include "internal/SecondaryRewardedAd.h"

#include "ads/AdController.h"
#include "platform/ads/SecondaryAdNetwork.h"
#include "platform/engine/Engine.h"

void SecondaryRewardedAd::describe(engine::TypeBuilder<SecondaryRewardedAd>& type) {
    describeUnit(type);
}

void SecondaryRewardedAd::onCreate() {
    choosePlacement("Rewarded_Android", "Rewarded_iOS");
}

void SecondaryRewardedAd::ShowAd() {
    network().show(_adUnitId, this);
}

void SecondaryRewardedAd::OnAdLoaded(const std::string& placementId) {
    log().info("Ad Loaded: " + placementId);
}

void SecondaryRewardedAd::OnAdFailedToLoad(const std::string& placementId, engine::SecondaryLoadError error,
                                           const std::string& message) {
    log().info("Error loading Ad Unit " + placementId + ": " + std::string(engine::toString(error)) + " - " +
               message);
}

void SecondaryRewardedAd::OnShowStart(const std::string& /*placementId*/) {
    LoadAd();
}

void SecondaryRewardedAd::OnShowClick(const std::string& /*placementId*/) {
    LoadAd();
}

void SecondaryRewardedAd::OnShowComplete(const std::string& placementId,
                                         engine::SecondaryCompletionState state) {
    // Both conditions must hold. A skipped view, or an answer for another placement, leaves here
    // before the reward and before the load at the end.
    if (placementId != _adUnitId || state != engine::SecondaryCompletionState::Completed) {
        return;
    }
    log().info("Secondary network rewarded ad completed.");
    AdController* controller = AdController::Instance();
    // The reward is paid only if a callback is set, and the callback is not cleared here.
    if (controller && controller->Rewardedcallback) {
        controller->Rewardedcallback();
    }
    // Calls the network directly, so this load does not write the "Loading Ad: " line that LoadAd
    // logs.
    network().load(_adUnitId, this);
}
