/*
 * Chooses the game id and test mode from the controller when the component is created, then starts
 * the network with this component as listener. The units are loaded only from
 * OnInitializationComplete, so nothing is requested here before the network reports that it is
 * ready.
 */
#include "internal/SecondaryAdsInitializer.h"

#include "ads/AdController.h"
#include "internal/SecondaryBannerAd.h"
#include "internal/SecondaryInterstitialAd.h"
#include "internal/SecondaryRewardedAd.h"
#include "platform/ads/SecondaryAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/services/DevicePlatform.h"

void SecondaryAdsInitializer::describe(engine::TypeBuilder<SecondaryAdsInitializer>& type) {
    SE_FIELD(type, TestGameId);
    SE_FIELD(type, _gameId);
    SE_OP(type, InitializeAds);
}

void SecondaryAdsInitializer::onCreate() {
    const AdController* controller = getComponent<AdController>();
    if (!controller) {
        return; // a second controller object removing itself, or one set up without a controller
    }
    // Both testMode_ and _gameId must be set before InitializeAds, which passes them to the
    // network as they stand.
    testMode_ = controller->Test;
    const auto* platform = engine().findService<engine::DevicePlatform>();
    // Without a platform service the game id is chosen as on Android.
    switch (platform ? platform->current() : engine::Platform::Android) {
    case engine::Platform::Android:
        _gameId = testMode_ ? TestGameId : controller->Andriod_SecondaryAD_ID;
        break;
    case engine::Platform::Ios:
        _gameId = testMode_ ? TestGameId : controller->IOS_SecondaryAD_ID;
        break;
    case engine::Platform::Desktop:
        _gameId = TestGameId; // as inside the editor: always the test game
        break;
    }
    InitializeAds();
}

void SecondaryAdsInitializer::InitializeAds() {
    auto& network = service<engine::SecondaryAdNetwork>();
    // On an unsupported platform the network is never started from here, so no completion arrives
    // and OnInitializationComplete loads no units.
    if (!network.isInitialized() && network.isSupported()) {
        network.initialize(_gameId, testMode_, this);
    }
}

void SecondaryAdsInitializer::OnInitializationComplete() {
    log().info("Secondary ads initialization complete.");
    // Each unit is looked up separately and may be missing from the scene; the others are still
    // loaded.
    if (auto* rewarded = scenes().findFirst<SecondaryRewardedAd>()) {
        rewarded->LoadAd();
    }
    if (auto* interstitial = scenes().findFirst<SecondaryInterstitialAd>()) {
        interstitial->LoadAd();
    }
    if (auto* banner = scenes().findFirst<SecondaryBannerAd>()) {
        banner->LoadBanner();
    }
}

// A failure is only logged: the units are not loaded and the start is not tried again from here.
void SecondaryAdsInitializer::OnInitializationFailed(engine::SecondaryInitializationError error,
                                                     const std::string& message) {
    log().info("Secondary ads initialization failed: " + std::string(engine::toString(error)) + " - " +
               message);
}
