/*
 * Checks the timing and the resets of a coin burst: coins pop up scattered around their homes, fly
 * one after another to a target with a sound each, then go home as the burst switches itself off
 * and raises its event. start() loads a scene with the burst inactive and records the homes;
 * burst() activates it, which begins the run. The expected times follow one sum for n coins:
 * flights begin at 0.5 + 0.1 n s, 0.2 s apart, and the end comes at 1.5 + 0.3 n s.
 */
#include "tests/menu/MenuFixture.h"

#include "internal/CoinCollectAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

using namespace menutest;

namespace {

// A burst of `coins` coins, flying to a target. The flight sound is a long clip,
// so every one played is still counted a second later.
std::string burstScene(int coins) {
    std::string images;
    std::string children;
    for (int i = 0; i < coins; ++i) {
        const std::string name = "Coin" + std::to_string(i);
        // Two coins give "./Coin0", "./Coin1", placed at x 100 and 110; zero coins leave both
        // lists empty but the JSON valid.
        images += (i ? ", \"./" : "\"./") + name + "\"";
        children += (i ? ", " : "") + std::string(R"({"name": ")") + name +
                    R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [)" +
                    std::to_string(100 + 10 * i) + R"(, 200]}})";
    }
    return R"({"scene": "Menu", "objects": [
      {"name": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [1280, 720]},
       "children": [
        {"name": "Target", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [900, 600]}},
        {"name": "Sound", "components": [{"type": "AudioSource"}]},
        {"name": "Done", "active": false},
        {"name": "Burst", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "CoinCollectAnimation", "images": [)" +
           images +
           R"(], "destinationPoint": "UI/Target", "audioSource": "UI/Sound", "moveSound": "menu_music"},
                        {"type": "ObjectSwitch", "target": "UI/Done"}],
         "children": [)" +
           children + "]}]}]}";
}

class CoinCollectAnimationTest : public MenuFixture {
protected:
    void start(int coins) {
        load(burstScene(coins));
        frames(1);
        for (int i = 0; i < coins; ++i) {
            // Read while the burst is still inactive, before it can move a coin.
            homes.push_back(coin(i).position());
        }
    }
    void burst() { object("UI/Burst").setActive(true); }
    CoinCollectAnimation& effect() { return component<CoinCollectAnimation>("UI/Burst"); }
    engine::Transform& coin(int i) { return object("UI/Burst/Coin" + std::to_string(i)).transform(); }
    engine::Vec3 home(int i) { return homes.at(static_cast<std::size_t>(i)); }
    engine::Vec3 target() { return object("UI/Target").transform().position(); }
    std::size_t sounds() { return component<engine::AudioSource>("UI/Sound").playingOneShots(); }
    void bindCompletion() {
        effect().onAnimationComplete.addListener([this] { ++completions; });
    }
    void expectAllHome(int coins) {
        for (int i = 0; i < coins; ++i) {
            EXPECT_NEAR(glm::distance(coin(i).position(), home(i)), 0.0f, 1e-3f) << i;
            EXPECT_EQ(coin(i).localScale(), engine::Vec3(0.0f)) << i;
            // Asks for the coin's own flag, as the burst above it may already be off.
            EXPECT_TRUE(coin(i).object().activeSelf()) << i;
        }
    }

    std::vector<engine::Vec3> homes;
    int completions = 0;
};

TEST_F(CoinCollectAnimationTest, TenCoinsPopScatterFlyWithASoundEachAndEndAfterFourAndAHalfSeconds) {
    start(10);
    burst();
    bindCompletion();
    expectAllHome(10);

    seconds(0.95); // every pop-up has begun; the first ones are done
    EXPECT_EQ(coin(0).localScale(), engine::Vec3(1.0f));
    EXPECT_NEAR(glm::distance(coin(0).position(), home(0)), 50.0f, 1e-3f) << "a full scatter radius away";
    EXPECT_EQ(sounds(), 0u);

    // This reaches 0.95 + 0.6 = 1.55 s, just after the first flight; 0.2 s more passes the second
    // at 1.7 s.
    seconds(0.6); // flights start at 1.5 s and then every 0.2 s
    EXPECT_EQ(sounds(), 1u);
    seconds(0.2);
    EXPECT_EQ(sounds(), 2u);

    // Stops two frames before the end at 1.5 + 10 × 0.2 + 1.0 = 4.5 s.
    seconds(4.5 - 1.75 - 2.0 / 60);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(coin(9).object().activeSelf()) << "the last coin has landed at 4.3 s";
    seconds(2.0 / 60);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(object("UI/Burst").activeSelf());
    expectAllHome(10);
}

TEST_F(CoinCollectAnimationTest, TheDestinationIsReadWhenEachFlightStarts) {
    start(2);
    burst();
    seconds(0.8); // the first flight started at 0.7 s, the second starts at 0.9 s
    // Kept before the move, since the coin already in flight must still land here and the second
    // at the new place.
    const engine::Vec3 first = target();
    object("UI/Target").transform().setPosition({0.0f, 0.0f, 0.0f});
    seconds(1.2); // both have landed; the burst ends at 2.1 s
    // The end sends the coins home and shows them again, so the checks below need the burst to be
    // still running.
    ASSERT_TRUE(object("UI/Burst").activeSelf());
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(coin(i).object().activeSelf()) << "hidden where it landed";
    }
    EXPECT_NEAR(glm::distance(coin(0).position(), first), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(coin(1).position(), engine::Vec3(0.0f)), 0.0f, 1e-3f);
}

TEST_F(CoinCollectAnimationTest, AnEmptyBurstWaitsItsTwoDurationsAndRaisesTheEvent) {
    start(0);
    burst();
    bindCompletion();
    seconds(1.5 - 1.0 / 60);
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(object("UI/Burst").activeSelf());
}

TEST_F(CoinCollectAnimationTest, SwitchingOffMidBurstResetsTheCoinsAndTheNextBurstStartsAfresh) {
    start(3);
    burst();
    bindCompletion();
    // With three coins the first flight began at 0.8 s, so the burst is cut with a coin in the
    // air.
    seconds(1.0);
    object("UI/Burst").setActive(false);
    // No frame runs in between: switching off must reset the coins at once.
    expectAllHome(3);
    seconds(3);
    EXPECT_EQ(completions, 0) << "the stopped burst never ends";
    burst();
    // A whole run of 1.5 + 3 × 0.3 = 2.4 s again, counted from the second burst.
    seconds(2.4 + 2.0 / 60);
    EXPECT_EQ(completions, 1);
    expectAllHome(3);
}

TEST_F(CoinCollectAnimationTest, TheEndEventReachesSceneBindings) {
    // The scene binds the burst's end to whatever it likes; here a switch that shows a marker.
    const std::string scene = [] {
        std::string s = burstScene(1);
        const std::string key = R"("moveSound": "menu_music")";
        // Puts the member back with the binding after it, which keeps the JSON valid; if the key
        // were not found, replace would throw.
        s.replace(s.find(key), key.size(),
                  key + R"(, "onAnimationComplete": [{"target": "UI/Burst", "component": "ObjectSwitch",
                                                      "call": "SetActive", "arg": true}])");
        return s;
    }();
    load(scene);
    frames(1);
    burst();
    seconds(1.8 + 2.0 / 60);
    EXPECT_TRUE(object("UI/Done").activeSelf());
}

} // namespace
