/*
 * Shows the placement chosen at creation and, when the show completes, runs the controller's
 * callback and loads the next ad. The unit is its own listener, so the answers to LoadAd and
 * ShowAd come back to the methods here.
 */
#include "internal/SecondaryInterstitialAd.h"

#include "ads/AdController.h"
#include "platform/ads/SecondaryAdNetwork.h"
#include "platform/engine/Engine.h"

void SecondaryInterstitialAd::describe(engine::TypeBuilder<SecondaryInterstitialAd>& type) {
    describeUnit(type);
}

void SecondaryInterstitialAd::onCreate() {
    choosePlacement("Interstitial_Android", "Interstitial_iOS");
}

void SecondaryInterstitialAd::ShowAd() {
    log().info("Showing Ad: " + _adUnitId);
    network().show(_adUnitId, this);
}

// This answer needs no action, as with the show's start and click below.
void SecondaryInterstitialAd::OnAdLoaded(const std::string& /*placementId*/) {}

void SecondaryInterstitialAd::OnAdFailedToLoad(const std::string& placementId,
                                               engine::SecondaryLoadError error, const std::string& message) {
    log().info("Error loading Ad Unit: " + placementId + " - " + std::string(engine::toString(error)) +
               " - " + message);
}

void SecondaryInterstitialAd::OnShowStart(const std::string& /*placementId*/) {}

void SecondaryInterstitialAd::OnShowClick(const std::string& /*placementId*/) {}

void SecondaryInterstitialAd::OnShowComplete(const std::string& /*placementId*/,
                                             engine::SecondaryCompletionState /*state*/) {
    AdController* controller = AdController::Instance();
    // The completion state is not looked at, so a skipped show pays as well. RewardedInt must be
    // on and a callback set; the callback is called but not cleared here, so it stays in place for
    // the next show.
    if (controller && controller->RewardedInt && controller->RewardedIntcallback) {
        controller->RewardedIntcallback();
    }
    LoadAd();
}
