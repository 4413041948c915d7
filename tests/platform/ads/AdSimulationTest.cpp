/*
 * Runs simulated ads in a bare engine at sixty frames a second and checks their timing, their
 * callbacks and their effect on the app. A test loads an ad, runs frames until the load callback
 * has handed it over, shows it and compares the recorded events with the expected order. Loads
 * wait in game time, whereas a showing ad stops game time and goes on in unscaled time. The frame
 * counts must therefore outlast the load or the video that a test waits for.
 */
#include "platform/ads/AdsModule.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/PrimaryAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/services/AppStateNotifier.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class AdSimulationTest : public ::testing::Test {
protected:
    AdSimulationTest() {
        engine.log().setConsoleEnabled(false);
        // The queue is registered twice on purpose: as a service, so that others can look it up,
        // and as a module, so that it takes part in the frames. Both it and the notifier are in
        // place before the ads module is installed.
        auto queue = std::make_shared<engine::MainThreadQueue>();
        engine.provide(queue);
        engine.addModule(queue);
        engine.provide(notifier);
        ads = engine::AdsModule::install(engine).get();
        engine.scenes().createScene("Test");
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.frame(1.0f / 60.0f);
        }
    }

    // Loads a rewarded video and runs frames until its callback has come.
    std::shared_ptr<engine::FullScreenAd> loadRewarded() {
        // The callback writes into this local through a reference, so it has to come before the
        // function returns. A load that fails leaves it null.
        std::shared_ptr<engine::FullScreenAd> loaded;
        engine::FullScreenAd::load(engine.service<engine::PrimaryAdNetwork>(), engine::AdFormat::Rewarded,
                                   "test-rewarded", {},
                                   [&loaded](std::shared_ptr<engine::FullScreenAd> ad,
                                             std::optional<engine::AdError>) { loaded = std::move(ad); });
        // 40 frames are about 0.67 s, more than the 31 frames after which a load time of 0.5 s is
        // answered.
        frames(40);
        return loaded;
    }

    // Shows `ad`, recording its events in order.
    void show(engine::FullScreenAd& ad) {
        // The callbacks are set before the show so that none is missed. A refused show is recorded
        // too, as the text of its error. The list is not cleared between shows, which is why a
        // test with several of them looks at its last entry.
        ad.onAdFullScreenContentOpened = [this] { events.push_back("opened"); };
        ad.onAdFullScreenContentClosed = [this] { events.push_back("closed"); };
        ad.onAdFullScreenContentFailed = [this](const engine::AdError& e) { events.push_back(e.describe()); };
        ad.show([this](engine::Reward) { events.push_back("rewarded"); });
    }

    // The engine comes first because the notifier's initialiser already uses it.
    engine::Engine engine;
    std::shared_ptr<engine::AppStateNotifier> notifier = std::make_shared<engine::AppStateNotifier>(engine);
    engine::AdsModule* ads = nullptr;
    std::vector<std::string> events;
};

TEST_F(AdSimulationTest, LoadsAnswerOnALaterFrameAfterTheirGameTimeAndStandStillWhileTimeIsStopped) {
    bool answered = false;
    ads->afterLoadTime([&answered] { answered = true; });
    // At scale zero the 120 frames are two seconds of unscaled time but add nothing to game time,
    // so the whole 0.5 s is still to wait afterwards.
    engine.time().setTimeScale(0.0f);
    frames(120);
    EXPECT_FALSE(answered);
    engine.time().setTimeScale(1.0f);
    frames(30); // 0.5 s: due at the end of this frame, delivered at the start of the next
    EXPECT_FALSE(answered);
    frames(1);
    EXPECT_TRUE(answered);
}

TEST_F(AdSimulationTest, WithoutFillALoadAnswersWithANoFillError) {
    ads->settings().primaryFill = false;
    std::optional<engine::AdError> error;
    // Starts as true so that a callback that does not come fails the test as well.
    bool gotAd = true;
    engine::FullScreenAd::load(
        engine.service<engine::PrimaryAdNetwork>(), engine::AdFormat::Interstitial, "id", {},
        [&](std::shared_ptr<engine::FullScreenAd> ad, std::optional<engine::AdError> e) {
            gotAd = ad != nullptr;
            error = e;
        });
    frames(40);
    EXPECT_FALSE(gotAd);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, engine::AdError::Code::NoFill);
}

TEST_F(AdSimulationTest, AWatchedVideoRewardsBeforeItClosesAndItsOverlaySurvivesASceneChange) {
    auto ad = loadRewarded();
    ASSERT_NE(ad, nullptr);
    show(*ad);
    frames(2);
    // The overlay must outlive the scene in which it was opened, or the video could not end and
    // pay its reward.
    engine.scenes().createScene("Next");
    EXPECT_NE(engine.scenes().findObject("TestAd"), nullptr);
    frames(5 * 60);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "rewarded", "closed"}));
    EXPECT_FALSE(ads->showing());
}

TEST_F(AdSimulationTest, TheCloseButtonEndsTheVideoEarlyWithoutAReward) {
    engine::registerUiTypes();
    auto ad = loadRewarded();
    show(*ad);
    frames(2);
    // click returns the reason for a refusal, so false here means that the press was accepted.
    EXPECT_FALSE(engine::UiModule::click(engine.scenes().findObject("TestAd/Close")));
    frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(AdSimulationTest, AnAdShowsOnceAndNotWhileAnotherIsShowing) {
    auto first = loadRewarded();
    auto second = loadRewarded();
    show(*first);
    // The second show is refused while the first ad is up. That does not use the ad up: once the
    // first has closed, the second can still be shown, while the first cannot be shown again.
    show(*second);
    frames(1);
    EXPECT_EQ(events.back(), "Code 5: Another ad is showing.");
    frames(6 * 60);
    show(*first);
    frames(1);
    EXPECT_EQ(events.back(), "Code 4: The ad has already been shown or destroyed.");
    EXPECT_FALSE(first->canShowAd());
    EXPECT_TRUE(second->canShowAd());
}

// Has no behaviour of its own; it is the component in whose name the test subscribes to the
// network's app state.
class Listener : public engine::Component {};

TEST_F(AdSimulationTest, AFullScreenAdPutsTheAppBehindItAndGameTimeStandsStillUntilItCloses) {
    std::vector<bool> app;
    notifier->subscribe([&app](bool background) { app.push_back(background); });
    std::vector<engine::AppState> network;
    auto& listener = engine.scenes().createObject("Controller").addComponent<Listener>();
    engine.service<engine::PrimaryAdNetwork>().subscribeAppState(
        listener, [&network](engine::AppState state) { network.push_back(state); });

    auto ad = loadRewarded();
    show(*ad);
    // No frame has run since the show, so the notice has to come from within the call.
    EXPECT_EQ(app, std::vector<bool>{true});
    const double shownAt = engine.time().time();
    frames(4 * 60);
    EXPECT_EQ(engine.time().time(), shownAt) << "game time stands still behind the ad";
    // Time ran at normal scale until the show, so both clocks agreed at shownAt and can be
    // compared. The tolerance is a little more than one frame.
    EXPECT_NEAR(engine.time().unscaledTime(), shownAt + 4.0, 0.02);
    // With the four seconds before, this makes 5 s and one frame, by which the ad has closed and
    // the app is in front again.
    frames(60 + 1);
    EXPECT_EQ(app, (std::vector<bool>{true, false}));
    frames(1);
    EXPECT_GT(engine.time().time(), shownAt) << "and runs again once it has closed";
    EXPECT_TRUE(network.empty()) << "the network's own ad is no change of the app's state to it";

    notifier->notify(true); // the player leaves the app: that the network hears
    notifier->notify(false);
    EXPECT_EQ(network,
              (std::vector<engine::AppState>{engine::AppState::Background, engine::AppState::Foreground}));
}

} // namespace
