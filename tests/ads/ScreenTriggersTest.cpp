#include "tests/ads/AdsFixture.h"

#include "internal/Adsshow.h"
#include "platform/ads/BannerView.h"

using namespace adstest;

namespace {

class ScreenTriggersTest : public AdsFixture {
protected:
    void startWithScreen(bool recBanner) {
        start(
            scene(R"({"name": "Screen", "active": false, "components": [{"type": "Adsshow", "RecBanner": )" +
                  std::string(recBanner ? "true" : "false") + "}]}"));
        screen = &object("Screen");
    }
    int interstitialsShown() {
        int count = 0;
        for (const auto& line : logged.lines()) {
            count += line.text == "Showing Ad: Interstitial_Android" ? 1 : 0;
        }
        return count;
    }
    engine::SceneObject* screen = nullptr;
};

TEST_F(ScreenTriggersTest, EveryOpeningAsksForAnInterstitialFirstFromTheSecondaryWhenSoSet) {
    start(scene(R"({"name": "Screen", "active": false,
                    "components": [{"type": "Adsshow", "Secondarypiror": true}]})"));
    screen = &object("Screen");
    for (int opening = 1; opening <= 2; ++opening) {
        screen->setActive(true);
        seconds(controller->delay_in_ADs + 0.2);
        EXPECT_EQ(interstitialsShown(), opening);
        seconds(settings().adSeconds + 1.5); // watched, and the unit has loaded again
        screen->setActive(false);
    }
}

TEST_F(ScreenTriggersTest, ClosingTheScreenHidesTheRectangleBannerAtOnceAndItsDelayedShowStillComes) {
    startWithScreen(true);
    screen->setActive(true);
    frames(2);
    screen->setActive(false);
    EXPECT_FALSE(controller->bannerViewRec->visible());
    seconds(controller->delay_in_ADs);
    EXPECT_TRUE(controller->bannerViewRec->visible()) << "the request made while the screen was open";
    screen->setActive(true);
    screen->setActive(false);
    EXPECT_FALSE(controller->bannerViewRec->visible());
}

TEST_F(ScreenTriggersTest, LoadingNoticeGoesAfterDelayInAdsWhetherOrNotAnAdShowed) {
    settings().primaryFill = false;
    settings().secondaryFill = false;
    start();
    controller->delay_in_ADs = 1.0f;
    controller->ShowInterstitialAd();
    controller->delay_in_ADs = 3.0f; // a later change does not touch the notice's wait
    seconds(0.9);
    EXPECT_TRUE(noticeShown("AdLoadingNotice"));
    seconds(0.2);
    EXPECT_FALSE(noticeShown("AdLoadingNotice"));
}

} // namespace
