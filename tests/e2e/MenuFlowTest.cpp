// The menu scene as the player meets it: first start, starting a level, the costume shop, the daily
// reward, free coins and the prize wheel, each a QA script run in the real game from a fresh store at
// a set clock.

#include "tests/e2e/ScriptedRunTest.h"

#include "platform/engine/Json.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

using e2e::GameRun;
using engine::Json;

class MenuFlowTest : public e2e::ScriptedRunTest {
protected:
    GameRun play(const std::string& script, std::vector<std::string> more = {}) const {
        more.insert(more.begin(), {"--clock", "2026-12-24T09:00:00"});
        return runScript(script, more);
    }
};

TEST_F(MenuFlowTest, AFirstStartStoresFullVolumesAndShowsTheMainMenuAfterSixSeconds) {
    GameRun run = play("menu-first-start.qa");
    ASSERT_EQ(run.status, 0) << run.err;
    const Json stored = state(run)["prefs"];
    EXPECT_EQ(stored["Slider_music"], 1.0);
    EXPECT_EQ(stored["Slider_sound"], 1.0);
}

TEST_F(MenuFlowTest, AnUnlockedLevelChosenAndStartedOpensTheGameplaySceneOnIt) {
    GameRun run = play("menu-start-level.qa");
    ASSERT_EQ(run.status, 0) << run.err;
    const Json end = state(run);
    EXPECT_EQ(end["scene"], "Gameplay");
    EXPECT_EQ(end["prefs"]["LevelToPlay"], 2);
}

// What a player sees on the way: the shop's marks, notices and Back; the locks of level selection
// and what they say; the settings' values and mute switch.
TEST_F(MenuFlowTest, TheScreensShowWhatTheyDoAndLeadBack) {
    for (const char* script : {"menu-shop-back.qa", "menu-locked-level.qa", "menu-settings-mute.qa"}) {
        GameRun run = play(script);
        EXPECT_EQ(run.status, 0) << script << ": " << run.err;
        std::filesystem::remove(prefs);
    }
}

TEST_F(MenuFlowTest, ACostumeIsBoughtWithEnoughCoinsAndRefusedWithTooFew) {
    GameRun run = play("menu-buy-costume.qa");
    ASSERT_EQ(run.status, 0) << run.err;
    const Json stored = state(run)["prefs"];
    EXPECT_EQ(stored["Coins"], 100);
    EXPECT_EQ(stored["Lock1"], 1);
    EXPECT_FALSE(stored.contains("Lock2"));
}

TEST_F(MenuFlowTest, TheDailyRewardPaysOnceAndStaysLockedUntilTheNextDay) {
    GameRun run = play("menu-daily-reward.qa");
    ASSERT_EQ(run.status, 0) << run.err;
    const Json stored = state(run)["prefs"];
    EXPECT_EQ(stored["Coins"], 150);
    // The second claim, a day and 18 s of play after the first start, waits a day again.
    EXPECT_EQ(stored["DailyRewardTime"], "2026-12-26T09:00:18");
}

TEST_F(MenuFlowTest, AWatchedVideoPaysAFreeCoinsOfferAndOneClosedEarlyPaysNothing) {
    GameRun run = play("menu-free-coins.qa");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(state(run)["prefs"]["Coins"], 100);

    GameRun again = play("menu-free-coins-again.qa");
    EXPECT_EQ(again.status, 0) << again.err;
}

// Each session's first spin: the prize follows the seed, not always the same segment.
TEST_F(MenuFlowTest, TheFirstSpinsPrizeVariesFromSeedToSeedAndRepeatsForASeed) {
    auto firstPrize = [this](int seed) {
        std::filesystem::remove(prefs);
        std::filesystem::remove(dir.path() / "prefs.consent.json");
        GameRun run = play("menu-spin-wheel.qa", {"--seed", std::to_string(seed)});
        EXPECT_EQ(run.status, 0) << run.err;
        return state(run)["prefs"]["rewardText"].get<int>();
    };
    std::set<int> prizes;
    for (int seed = 1; seed <= 4; ++seed) {
        prizes.insert(firstPrize(seed));
    }
    EXPECT_GE(prizes.size(), 2u);
    EXPECT_EQ(firstPrize(7), firstPrize(7));
}

TEST_F(MenuFlowTest, TheWheelPaysThePrizeItShowsAndLocksForItsCoolDown) {
    GameRun run = play("menu-spin-wheel.qa");
    ASSERT_EQ(run.status, 0) << run.err;
    const Json stored = state(run)["prefs"];
    EXPECT_GT(stored["rewardText"].get<int>(), 0);
    EXPECT_EQ(stored["Coins"], stored["rewardText"]);
    EXPECT_TRUE(stored.contains("SpinTime"));
}

// The objects a script dumped, in order: what follows each ": dump NAME: " on standard output.
std::vector<Json> dumps(const GameRun& run) {
    std::vector<Json> out;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(": dump ") != std::string::npos) {
            out.push_back(Json::parse(line.substr(line.find('{'))));
        }
    }
    return out;
}

// Every payment of the daily reward, the free coins and the wheel starts its coin burst on the card
// that paid; the script dumps each card and then the burst running right after the payment.
TEST_F(MenuFlowTest, EachCoinBurstStartsOnTheCardThatPaid) {
    GameRun run = play("menu-bursts-at-cards.qa");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Json> dumped = dumps(run);
    ASSERT_EQ(dumped.size(), 6u) << run.out;
    for (std::size_t pair = 0; pair < dumped.size(); pair += 2) {
        const Json& card = dumped[pair];
        const Json& coins = dumped[pair + 1]["fields"]["originalPositions"];
        ASSERT_FALSE(coins.empty()) << dumped[pair + 1]["object"];
        double x = 0;
        double y = 0;
        for (const Json& coin : coins) {
            x += coin[0].get<double>() / coins.size();
            y += coin[1].get<double>() / coins.size();
        }
        const Json& at = card["transform"]["worldPosition"];
        EXPECT_NEAR(x, at[0].get<double>(), 10.0)
            << card["path"] << " paid, " << dumped[pair + 1]["object"] << " burst";
        EXPECT_NEAR(y, at[1].get<double>(), 10.0)
            << card["path"] << " paid, " << dumped[pair + 1]["object"] << " burst";
    }
}

} // namespace
