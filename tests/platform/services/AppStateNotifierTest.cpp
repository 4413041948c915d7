/*
 * Checks how changes between background and foreground reach subscribers. Repeated reports of one
 * state are heard once, and two causes, the window being away and an ad covering the app, are
 * combined before anyone is told. The fixture's handlers append to one list, so comparing it
 * checks both which calls came and their order.
 */
#include "platform/services/AppStateNotifier.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Listener : public engine::Component {};

class AppStateNotifierTest : public ::testing::Test {
protected:
    AppStateNotifierTest() {
        engine.log().setConsoleEnabled(false);
        engine.scenes().createScene("Test", 0);
    }
    // The handler copies the name but keeps a pointer to the fixture, so it must not be called
    // after the fixture is gone. With "store" and true it adds "store away".
    engine::AppStateNotifier::Handler note(const std::string& who) {
        return [this, who](bool background) { heard.push_back(who + (background ? " away" : " back")); };
    }

    // Comes first because the recorder and the notifier are both built from it.
    engine::Engine engine;
    engine::LogRecorder logged{engine.log()};
    engine::AppStateNotifier notifier{engine};
    std::vector<std::string> heard;
};

TEST_F(AppStateNotifierTest, TellsEverySubscriberOfEachChangeOnce) {
    notifier.subscribe(note("store"));
    const int ads = notifier.subscribe(note("ads"));
    notifier.notify(true);
    notifier.notify(true); // reported twice (window and engine): heard once
    EXPECT_TRUE(notifier.inBackground());
    notifier.unsubscribe(ads);
    notifier.notify(false);
    notifier.notify(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"store away", "ads away", "store back"}));
}

TEST_F(AppStateNotifierTest, SubscribersOfRemovedComponentsAndFailingOnesDoNotStopTheOthers) {
    engine::SceneObject& window = engine.scenes().createObject("RewardWindow");
    auto& listener = window.addComponent<Listener>();
    // Subscribed before the store, so the store's entry proves that the exception did not end the
    // round.
    notifier.subscribe(listener, [](bool) { throw std::runtime_error("timer text missing"); });
    notifier.subscribe(note("store"));
    notifier.notify(true);
    EXPECT_TRUE(
        logged.contains(engine::LogLevel::Error, "to background on \"RewardWindow\": timer text missing"));
    EXPECT_EQ(heard, std::vector<std::string>{"store away"});

    logged.clear();
    // This handler throws on every call, so an error count of zero after the next change shows
    // that it was no longer called.
    window.destroy();
    notifier.notify(false);
    EXPECT_EQ(logged.count(engine::LogLevel::Error), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"store away", "store back"}));
}

TEST_F(AppStateNotifierTest, TheAppStaysInTheBackgroundWhileEitherTheWindowIsAwayOrAnAdCoversIt) {
    notifier.subscribe(note("store"));
    notifier.cover(true);
    EXPECT_TRUE(engine.time().inBackground()) << "the engine hears it too";
    notifier.notify(true); // the player switches away during the ad
    notifier.cover(false); // the ad ends while the app is away
    // The ad's cause has ended but the window's has not, so no "back" is heard until
    // notify(false).
    EXPECT_TRUE(notifier.inBackground());
    notifier.notify(false);
    EXPECT_FALSE(notifier.inBackground());
    EXPECT_FALSE(engine.time().inBackground());
    EXPECT_EQ(heard, (std::vector<std::string>{"store away", "store back"}));
}

} // namespace
