#pragma once
// Starts the secondary ad network once per run, with the game id the controller on the same object
// names for this platform (the fixed test game id in test mode, and always on the desktop), then
// loads the rewarded, interstitial and banner units. A later initializer, on a second controller
// object about to remove itself, finds the network started and does nothing.

#include "platform/ads/SecondaryListeners.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

class SecondaryAdsInitializer : public engine::Component, public engine::SecondaryInitializationListener {
public:
    static void describe(engine::TypeBuilder<SecondaryAdsInitializer>& type);

    // The secondary network's test game id, used in test mode.
    std::string TestGameId = "1234567";
    std::string _gameId;

    void InitializeAds();

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::SecondaryInitializationError error,
                                const std::string& message) override;

protected:
    void onCreate() override;

private:
    bool testMode_ = true;
};
