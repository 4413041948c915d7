#pragma once
// The secondary network's interstitial placement. Loaded once the network has started and again
// after every completed show, skipped or not; a completed show also pays the controller's
// rewarded-interstitial callback when the controller asks for rewarded interstitials.

#include "internal/SecondaryAdUnit.h"

class SecondaryInterstitialAd : public SecondaryAdUnit {
public:
    static void describe(engine::TypeBuilder<SecondaryInterstitialAd>& type);

    // Logs "Showing Ad: " and the placement, and asks the network to show it.
    void ShowAd();

    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, engine::SecondaryLoadError error,
                          const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId, engine::SecondaryCompletionState state) override;

protected:
    void onCreate() override;
};
