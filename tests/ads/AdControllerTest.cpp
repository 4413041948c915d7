/*
 * Runs an ad controller against ad networks, a clock and a connection that the fixture controls,
 * and checks which ad shows, which notices are up and how often a reward is paid. A test adjusts
 * the settings, calls start, asks for an ad and then moves time on with frames or seconds. Delayed
 * requests are checked on both sides of delay_in_ADs. The parameterised suites run one body over a
 * table of cases.
 */
#include "tests/ads/AdsFixture.h"

#include "internal/SecondaryRewardedAd.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/PrimaryAdNetwork.h"
#include "platform/ads/SecondaryAdNetwork.h"
#include "platform/services/AppStateNotifier.h"

using namespace adstest;

namespace {

// These have to match what showing() returns word for word; it returns an empty string when no ad
// is up.
const char* const kPrimaryInterstitial = "Primary network interstitial";
const char* const kPrimaryRewarded = "Primary network rewarded video";
const char* const kSecondaryInterstitial = "Secondary network, placement Interstitial_Android";
const char* const kSecondaryRewarded = "Secondary network, placement Rewarded_Android";

// The half second added in watchToEnd carries the clock past the ad's end instead of stopping
// right on it.
class AdControllerTest : public AdsFixture {
protected:
    // Runs frames until the full-screen ad showing (if any) has ended.
    void watchToEnd() { seconds(settings().adSeconds + 0.5); }
};

TEST_F(AdControllerTest, OneControllerLivesAcrossSceneLoadsAndLaterCopiesRemoveThemselves) {
    // Both scenes come from the same description, so loading the second one brings a second
    // controller, which has to give way to the first.
    start(scene(), scene());
    ASSERT_NE(controller, nullptr);
    engine.scenes().loadScene(1);
    frames(2);
    EXPECT_EQ(AdController::Instance(), controller);
    EXPECT_EQ(engine.scenes().findAll<AdController>().size(), 1u);
    // The survivor belongs to the kept scene, so replacing the loaded scene does not take it
    // along.
    EXPECT_EQ(&controller->object().scene(), &engine.scenes().keptScene());
    engine.scenes().loadScene(0);
    frames(2);
    EXPECT_EQ(AdController::Instance(), controller);
}

TEST_F(AdControllerTest, InstanceLooksUpAControllerWhenNoneIsStored) {
    start();
    // With the stored instance cleared, Instance() has to find the controller that is still alive,
    // and it must be the same object.
    AdController::resetClassValues();
    EXPECT_EQ(AdController::Instance(), controller);
    EXPECT_EQ(&controller->object().scene(), &engine.scenes().keptScene());
}

// secondaryFirst picks the method the test calls; the two fill flags say which network has an ad
// to give.
struct InterstitialCase {
    const char* name;
    bool primaryFill;
    bool secondaryFill;
    bool secondaryFirst;
    const char* expected; // the ad that shows, or "" for none
};

class InterstitialOrderTest : public AdControllerTest,
                              public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialOrderTest, ShowsTheFirstNetworkThatCanAndFallsBackOnlyFromThePrimary) {
    const InterstitialCase& c = GetParam();
    settings().primaryFill = c.primaryFill;
    settings().secondaryFill = c.secondaryFill;
    start();
    if (c.secondaryFirst) {
        controller->ShowInterstitialAd_SecondaryPriority();
    } else {
        controller->ShowInterstitialAd();
    }
    EXPECT_TRUE(noticeShown("AdLoadingNotice"));
    // The two waits add up to 0.2 seconds past the delay, so the ad must start between 0.1 seconds
    // before it and 0.2 after.
    seconds(controller->delay_in_ADs - 0.1);
    EXPECT_EQ(showing(), "") << "nothing shows before delay_in_ADs";
    seconds(0.3);
    EXPECT_EQ(showing(), c.expected);
}

// PrimaryEmptyFallsBack takes away the primary ad alone, so the secondary one can show only
// through the fallback. The last case does the opposite and expects nothing. The name becomes part
// of the test's name, so GoogleTest needs it unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialOrderTest,
    ::testing::Values(InterstitialCase{"PrimaryFirst", true, true, false, kPrimaryInterstitial},
                      InterstitialCase{"PrimaryEmptyFallsBack", false, true, false, kSecondaryInterstitial},
                      InterstitialCase{"NeitherHasAnAd", false, false, false, ""},
                      InterstitialCase{"SecondaryFirst", true, true, true, kSecondaryInterstitial},
                      // The secondary unit is asked even without an ad; the primary one is not tried.
                      InterstitialCase{"SecondaryFirstWithoutAnAd", true, false, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdControllerTest, InterstitialAskedForJustBeforeASceneChangeShowsAFrameLater) {
    start(scene(), R"({"scene": "Next", "objects": []})");
    controller->ShowInterstitialAd1();
    engine.scenes().loadScene(1);
    // loadScene does not swap the scenes at once: the old scene's notice is still there right
    // after the call and gone one frame later.
    EXPECT_TRUE(noticeShown("AdLoadingNotice"));
    frames(1);
    EXPECT_FALSE(noticeShown("AdLoadingNotice")) << "the notice goes with the scene it was made in";
    EXPECT_EQ(showing(), kPrimaryInterstitial);
}

TEST_F(AdControllerTest, OfflineInterstitialsShowNothingAndRewardedVideosOneNoInternetNotice) {
    start();
    // The connection goes after start, so the controller has started up online and must notice the
    // loss when an ad is asked for.
    reachability->setReachable(false);
    controller->ShowInterstitialAd();
    controller->ShowInterstitialAd1();
    frames(1);
    EXPECT_EQ(noticeCount("AdLoadingNotice"), 0);
    int paid = 0;
    // Three requests in a row must share one notice instead of stacking three.
    for (int i = 0; i < 3; ++i) {
        controller->ShowRewardedAd([&paid] { ++paid; });
    }
    EXPECT_EQ(noticeCount("NoInternetNotice"), 1);
    // This covers the delay and a whole ad, so a video that had started in spite of the lost
    // connection would have paid by now.
    seconds(controller->delay_in_ADs + settings().adSeconds + 1.0);
    EXPECT_EQ(showing(), "");
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(noticeCount("NoInternetNotice"), 0) << "the notice removes itself";
}

// Without a primary ad the secondary network has to take over, so the four cases cover both
// networks, each with a viewer who watches to the end and one who closes early.
struct RewardedCase {
    const char* name;
    engine::ViewerChoice viewer;
    bool primaryFill;
    int expectedPayments;
    const char* expectedAd;
};

class RewardedPathTest : public AdControllerTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedPathTest, PaysOnceWhenTheRewardIsEarnedAndNeverOtherwise) {
    const RewardedCase& c = GetParam();
    settings().viewer = c.viewer;
    settings().primaryFill = c.primaryFill;
    start();
    int paid = 0;
    controller->ShowRewardedAd([&paid] { ++paid; });
    seconds(controller->delay_in_ADs + 0.1);
    EXPECT_EQ(showing(), c.expectedAd);
    watchToEnd();
    // Two more frames after the ad's end give a late or second payment the chance to be counted.
    frames(2);
    EXPECT_EQ(paid, c.expectedPayments);
    EXPECT_EQ(showing(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedPathTest,
    ::testing::Values(
        RewardedCase{"PrimaryWatched", engine::ViewerChoice::Watch, true, 1, kPrimaryRewarded},
        RewardedCase{"PrimaryClosedEarly", engine::ViewerChoice::Close, true, 0, kPrimaryRewarded},
        RewardedCase{"SecondaryWatched", engine::ViewerChoice::Watch, false, 1, kSecondaryRewarded},
        RewardedCase{"SecondaryClosedEarly", engine::ViewerChoice::Close, false, 0, kSecondaryRewarded}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdControllerTest, EarnedPrimaryRewardLogsItAndShowsTheRewardGivenNotice) {
    start();
    // The callback does nothing, so the log line and the notice have to come from the controller
    // itself.
    controller->ShowRewardedAd([] {});
    seconds(controller->delay_in_ADs + 0.1);
    watchToEnd();
    EXPECT_TRUE(logged.contains("Rewarded ad granted a reward: 1"));
    EXPECT_TRUE(noticeShown("RewardGivenNotice"));
}

// Turning off the primary fill alone would bring up the secondary video, as the SecondaryWatched
// case shows, so the secondary unit is taken off the controller too.
TEST_F(AdControllerTest, WithoutAnyRewardedVideoTheLoadingNoticeGivesWayToTheNoVideoNotice) {
    settings().primaryFill = false;
    start();
    // No secondary unit either: the controller's object without its rewarded unit.
    engine.destroy(*controller->getComponent<SecondaryRewardedAd>());
    frames(1);
    bool paid = false;
    controller->ShowRewardedAd([&paid] { paid = true; });
    // The loading notice appears at once, before it is known that no video can be shown; that
    // comes out when the delay is over.
    EXPECT_TRUE(noticeShown("AdLoadingNotice"));
    seconds(controller->delay_in_ADs + 0.1);
    EXPECT_FALSE(noticeShown("AdLoadingNotice"));
    EXPECT_TRUE(noticeShown("NoVideoNotice"));
    EXPECT_FALSE(paid);
}

// ShowRewardedAd_SecondaryPriority takes no callback of its own and pays the one the last
// ShowRewardedAd left behind, so the count goes from 1 to 2.
TEST_F(AdControllerTest, SecondaryFirstRewardedVideoPaysTheCallbackStoredEarlier) {
    start();
    int earlier = 0;
    controller->ShowRewardedAd([&earlier] { ++earlier; });
    seconds(controller->delay_in_ADs + 0.1);
    watchToEnd();
    // An assertion that stops the test here, because the later count of 2 means nothing unless the
    // first video paid once.
    ASSERT_EQ(earlier, 1);
    controller->ShowRewardedAd_SecondaryPriority();
    seconds(controller->delay_in_ADs + 0.1);
    EXPECT_EQ(showing(), kSecondaryRewarded);
    watchToEnd();
    EXPECT_EQ(earlier, 2);
}

TEST_F(AdControllerTest, AppOpenAdShowsOnReturnToTheForegroundUntilFourHoursAfterItsLoad) {
    start();
    EXPECT_TRUE(controller->IsAppOpenAdAvailable());
    // One second past the limit is enough to make the loaded ad too old.
    clock->jump(AdController::APPOPEN_TIMEOUT + 1.0);
    EXPECT_FALSE(controller->IsAppOpenAdAvailable());
    auto& notifier = engine.service<engine::AppStateNotifier>();
    // The argument says whether the app is in the background, so the two calls are one trip away
    // and back.
    notifier.notify(true);
    notifier.notify(false);
    EXPECT_TRUE(logged.contains("App State changed to : Foreground"));
    EXPECT_TRUE(logged.contains(engine::LogLevel::Error, "App open ad is not ready yet."));
    frames(1);
    EXPECT_EQ(showing(), "");
}

TEST_F(AdControllerTest, AppOpenAdWithinItsTimeShowsOnReturnToTheForeground) {
    start();
    // The minute to spare keeps the ad's age below the limit even after the time start may have
    // used.
    clock->jump(AdController::APPOPEN_TIMEOUT - 60.0);
    auto& notifier = engine.service<engine::AppStateNotifier>();
    notifier.notify(true);
    notifier.notify(false);
    EXPECT_TRUE(logged.contains("Showing app open ad."));
    // No frame runs between the notification and this check, so the ad has to show during the call
    // itself.
    EXPECT_EQ(showing(), "Primary network app-open ad");
}

TEST_F(AdControllerTest, StartUpConfiguresThePrimaryNetworkWithTheTestDevices) {
    // The second argument of scene() sets the controller's fields by name. One device id is
    // configured, and the list below must hold it after the simulator's entry.
    start(scene("", R"({":AdController.TestDeviceId": "FEDCBA9876543210FEDCBA9876543210"})"));
    const auto& network = engine.service<engine::PrimaryAdNetwork>();
    EXPECT_TRUE(network.iosAppPauseOnBackground());
    EXPECT_TRUE(network.raiseAdEventsOnMainThread());
    EXPECT_EQ(network.testDeviceIds(),
              (std::vector<std::string>{"SIMULATOR", "FEDCBA9876543210FEDCBA9876543210"}));
    EXPECT_TRUE(network.initialized());
}

struct AdUnitCase {
    const char* name;
    engine::Platform platform;
    bool test;
    const char* bannerId;
    bool otherFormatsServed; // the maker's other ids are left empty here
};

class AdUnitIdTest : public AdControllerTest, public ::testing::WithParamInterface<AdUnitCase> {};

TEST_P(AdUnitIdTest, EachPlatformAsksWithItsOwnOrTheTestIdsAndAnyOtherWithNone) {
    const AdUnitCase& c = GetParam();
    // The platform has to be in place before start, when the controller chooses its ids and
    // creates the banners.
    engine.provide(std::make_shared<engine::DevicePlatform>(c.platform));
    // Both makers' banner ids are set in all cases, so picking the wrong platform's id would show
    // up as a mismatch.
    start(scene("", std::string(R"({":AdController.Test": )") + (c.test ? "true" : "false") +
                        R"(, ":AdController.Andriod_Banner_ID": "maker-android-banner",
                            ":AdController.IOS_Banner_ID": "maker-ios-banner"})"));
    ASSERT_NE(controller->bannerView, nullptr);
    EXPECT_EQ(controller->bannerView->adUnitId(), c.bannerId);
    EXPECT_EQ(controller->bannerViewRec->adUnitId(), c.bannerId) << "both banners use the banner id";
    // A format without an id is not loaded, which leaves rewardedAd null and no app-open ad
    // available.
    EXPECT_EQ(controller->rewardedAd != nullptr, c.otherFormatsServed);
    EXPECT_EQ(controller->IsAppOpenAdAvailable(), c.otherFormatsServed);
}

// The live cases expect banners alone, since no other maker's id is filled in. DesktopTest has the
// test flag on and still expects no id, because neither set applies outside Android and iOS.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdUnitIdTest,
    ::testing::Values(AdUnitCase{"AndroidTest", engine::Platform::Android, true, "test-android-banner", true},
                      AdUnitCase{"IosTest", engine::Platform::Ios, true, "test-ios-banner", true},
                      AdUnitCase{"AndroidLive", engine::Platform::Android, false, "maker-android-banner",
                                 false},
                      AdUnitCase{"IosLive", engine::Platform::Ios, false, "maker-ios-banner", false},
                      AdUnitCase{"DesktopTest", engine::Platform::Desktop, true, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdControllerTest, WithoutAPrimaryBannerTheSecondaryBannerShowsAndHides) {
    // With this type the primary banner is never created, which makes ShowBanner and HideBanner
    // turn to the secondary network.
    start(scene("", R"({":AdController.BannerType": 2})"));
    EXPECT_EQ(controller->bannerView, nullptr) << "a leaderboard has no size here";
    auto& secondary = engine.service<engine::SecondaryAdNetwork>();
    controller->ShowBanner();
    frames(1);
    EXPECT_TRUE(secondary.bannerVisible());
    controller->HideBanner();
    EXPECT_FALSE(secondary.bannerVisible());
}

TEST_F(AdControllerTest, RectangleBannerShowsAfterTheDelayAndHidesAtOnce) {
    start();
    ASSERT_NE(controller->bannerViewRec, nullptr);
    EXPECT_FALSE(controller->bannerViewRec->visible()) << "loaded hidden";
    EXPECT_TRUE(controller->bannerView->visible()) << "the standard banner is left showing";
    controller->ShowBannerRec();
    // The checks fall 0.1 seconds before and 0.1 after the delay. Hiding is checked without
    // running a frame, so it must take effect within the call.
    seconds(controller->delay_in_ADs - 0.1);
    EXPECT_FALSE(controller->bannerViewRec->visible());
    seconds(0.2);
    EXPECT_TRUE(controller->bannerViewRec->visible());
    controller->HideBannerAdRec();
    EXPECT_FALSE(controller->bannerViewRec->visible());
}

} // namespace
