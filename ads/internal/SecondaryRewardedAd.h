#pragma once
// The secondary network's rewarded placement. Loaded once the network has started, again when a
// show starts or is clicked, and after a completed view of its own placement, which also pays the
// controller's rewarded callback. A skipped view pays nothing.

#include "internal/SecondaryAdUnit.h"

class SecondaryRewardedAd : public SecondaryAdUnit {
public:
    static void describe(engine::TypeBuilder<SecondaryRewardedAd>& type);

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
