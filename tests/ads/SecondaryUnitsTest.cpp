#include "tests/ads/AdsFixture.h"

#include "internal/SecondaryAdsInitializer.h"
#include "internal/SecondaryInterstitialAd.h"
#include "internal/SecondaryRewardedAd.h"
#include "platform/ads/SecondaryAdNetwork.h"

using namespace adstest;

namespace {

class SecondaryUnitsTest : public AdsFixture {
protected:
    engine::SecondaryAdNetwork& network() { return engine.service<engine::SecondaryAdNetwork>(); }
    SecondaryRewardedAd& rewarded() { return *controller->getComponent<SecondaryRewardedAd>(); }
    SecondaryInterstitialAd& interstitial() { return *controller->getComponent<SecondaryInterstitialAd>(); }
};

TEST_F(SecondaryUnitsTest, SkippedRewardedVideoPaysNothingAndOnlyTheLoadAtItsStartStands) {
    settings().viewer = engine::ViewerChoice::Close;
    start();
    int paid = 0;
    controller->Rewardedcallback = [&paid] { ++paid; };
    logged.clear();
    rewarded().ShowAd();
    seconds(settings().adSeconds + 1.0);
    EXPECT_EQ(paid, 0);
    int loads = 0;
    for (const auto& line : logged.lines()) {
        loads += line.text == "Loading Ad: Rewarded_Android" ? 1 : 0;
    }
    EXPECT_EQ(loads, 1) << "the show's start reloads; a skipped completion does not";
    EXPECT_TRUE(network().isLoaded("Rewarded_Android"));
}

TEST_F(SecondaryUnitsTest, CompletionOfAnotherPlacementPaysNothing) {
    start();
    int paid = 0;
    controller->Rewardedcallback = [&paid] { ++paid; };
    rewarded().OnShowComplete("Interstitial_Android", engine::SecondaryCompletionState::Completed);
    rewarded().OnShowComplete("Rewarded_Android", engine::SecondaryCompletionState::Unknown);
    EXPECT_EQ(paid, 0);
    rewarded().OnShowComplete("Rewarded_Android", engine::SecondaryCompletionState::Completed);
    EXPECT_EQ(paid, 1);
}

TEST_F(SecondaryUnitsTest, InterstitialReloadsAfterEveryCompletionAndPaysTheRewardedInterstitialCallback) {
    settings().viewer = engine::ViewerChoice::Close;
    start();
    int paid = 0;
    controller->RewardedIntcallback = [&paid] { ++paid; };
    interstitial().ShowAd();
    EXPECT_FALSE(network().isLoaded("Interstitial_Android"));
    seconds(settings().adSeconds + 1.0);
    EXPECT_EQ(paid, 1) << "even a skipped interstitial pays it while RewardedInt is set";
    EXPECT_TRUE(network().isLoaded("Interstitial_Android"));
    controller->RewardedInt = false;
    interstitial().ShowAd();
    seconds(settings().adSeconds + 1.0);
    EXPECT_EQ(paid, 1);
}

struct GameIdCase {
    const char* name;
    engine::Platform platform;
    bool test;
    const char* gameId;
    const char* interstitialPlacement;
};

class GameIdTest : public SecondaryUnitsTest, public ::testing::WithParamInterface<GameIdCase> {};

TEST_P(GameIdTest, StartsTheNetworkWithThePlatformsGameIdAndTestMode) {
    const GameIdCase& c = GetParam();
    engine.provide(std::make_shared<engine::DevicePlatform>(c.platform));
    start(scene("", std::string(R"({":AdController.Test": )") + (c.test ? "true" : "false") +
                        R"(, ":AdController.Andriod_SecondaryAD_ID": "1111111",
                            ":AdController.IOS_SecondaryAD_ID": "2222222"})"));
    EXPECT_EQ(network().gameId(), c.gameId);
    EXPECT_EQ(network().testMode(), c.test);
    EXPECT_TRUE(network().isInitialized());
    EXPECT_EQ(interstitial()._adUnitId, c.interstitialPlacement);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameIdTest,
    ::testing::Values(
        GameIdCase{"AndroidTest", engine::Platform::Android, true, "1234567", "Interstitial_Android"},
        GameIdCase{"IosTest", engine::Platform::Ios, true, "1234567", "Interstitial_iOS"},
        GameIdCase{"AndroidLive", engine::Platform::Android, false, "1111111", "Interstitial_Android"},
        GameIdCase{"IosLive", engine::Platform::Ios, false, "2222222", "Interstitial_iOS"},
        GameIdCase{"DesktopLive", engine::Platform::Desktop, false, "1234567", "Interstitial_Android"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecondaryUnitsTest, UnsupportedPlatformStartsNothingAndLoadsNoUnit) {
    settings().secondarySupported = false;
    start();
    EXPECT_FALSE(network().isInitialized());
    EXPECT_FALSE(logged.contains("Loading Ad:"));
    rewarded().ShowAd();
    frames(1);
    EXPECT_TRUE(logged.contains("Error showing Ad Unit Rewarded_Android: NotInitialized"));
}

TEST_F(SecondaryUnitsTest, FailedStartIsLoggedWithItsErrorAndLoadsNothing) {
    settings().secondaryInitializationFails = true;
    start();
    EXPECT_TRUE(logged.contains("Secondary ads initialization failed: InternalError - "));
    EXPECT_FALSE(logged.contains("Loading Ad:"));
}

} // namespace
