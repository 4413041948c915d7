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

TEST_F(ScreenTriggersTest, ClosingTheScreenHidesTheRectangleBannerAtOnceAndDropsItsWaitingShow) {
    startWithScreen(true);
    screen->setActive(true);
    seconds(controller->delay_in_ADs + 0.1);
    EXPECT_TRUE(controller->bannerViewRec->visible());
    screen->setActive(false);
    EXPECT_FALSE(controller->bannerViewRec->visible());

    // Closed within the delay (a quick resume from the pause screen): the banner must not come up
    // over the game afterwards.
    screen->setActive(true);
    frames(2);
    screen->setActive(false);
    seconds(controller->delay_in_ADs + 1.0);
    EXPECT_FALSE(controller->bannerViewRec->visible());
}

TEST_F(ScreenTriggersTest, AScreenForTheBannerAloneAsksForNoInterstitial) {
    start(scene(R"({"name": "Screen", "active": false,
                    "components": [{"type": "Adsshow", "RecBanner": true, "Interstitial": false}]})"));
    screen = &object("Screen");
    screen->setActive(true);
    seconds(controller->delay_in_ADs + 0.2);
    EXPECT_EQ(showing(), "");
    EXPECT_FALSE(noticeShown("AdLoadingNotice"));
    EXPECT_TRUE(controller->bannerViewRec->visible());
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
