// Levels played to the end in the real game: by a QA script through the player's controls, and by
// the autoplay bot.

#include "tests/e2e/GameProcess.h"

#include "platform/engine/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

namespace {

using e2e::GameRun;
using engine::Json;

class PlayTest : public ::testing::Test {
protected:
    GameRun play(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--headless", "--prefs", prefs.string(), "--dump-state"});
        return e2e::runGame(arguments);
    }
    static Json stored(const GameRun& run) { return Json::parse(run.lastLine())["prefs"]; }

    enginetest::TempDir dir;
    std::filesystem::path prefs = dir.path() / "prefs.sqlite";
};

TEST_F(PlayTest, AScriptedPlayerClearsTheFirstLevelWithStickAndButtons) {
    GameRun run = play({"--level", "0", "--script", SE_SOURCE_DIR "/tests/e2e/scripts/level0-cleared.qa"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(stored(run)["Coins"], 300);
    EXPECT_EQ(stored(run)["LevelsCleared"], 1);
}

TEST_F(PlayTest, TheHudShowsTheButtonsOfEachSituationAndPointsToTheGoal) {
    GameRun run = play({"--level", "0", "--script", SE_SOURCE_DIR "/tests/e2e/scripts/hud-situations.qa"});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(PlayTest, TheAutoplayBotClearsEveryLevelInTurnWithinItsCountdown) {
    GameRun run = play({"--autoplay"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::regex line(R"(level (\d): cleared in (\d+\.\d) s)");
    int levels = 0;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), line); it != std::sregex_iterator();
         ++it, ++levels) {
        EXPECT_EQ(std::stoi((*it)[1]), levels + 1);
        EXPECT_LT(std::stod((*it)[2]), 120.0) << "within the countdown";
    }
    EXPECT_EQ(levels, 6) << run.out;
    EXPECT_EQ(stored(run)["LevelsCleared"], 6);
    EXPECT_EQ(stored(run)["Coins"], 6 * 300);
}

TEST_F(PlayTest, TheBotPlaysOnlyTheLevelChosenAndNoneBeyondTheLast) {
    GameRun one = play({"--autoplay", "--level", "4"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_THAT(one.out, ::testing::StartsWith("level 5: cleared in "));
    EXPECT_EQ(stored(one)["LevelsCleared"], 1);

    GameRun beyond = play({"--autoplay", "--level", "6"}); // the scene has six levels
    EXPECT_EQ(beyond.status, 2);
    EXPECT_THAT(beyond.err, ::testing::HasSubstr("--level: expected a level index (0 to 5), got \"6\""));
    EXPECT_EQ(beyond.out, "");
}

} // namespace
