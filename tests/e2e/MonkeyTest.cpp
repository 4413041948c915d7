// The monkey (--monkey) of the soak: it plays where it is told, the same way for the same seed, and
// stops at a fault, naming it and its seed.

#include "tests/e2e/GameProcess.h"

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using e2e::GameRun;
using ::testing::HasSubstr;

class MonkeyTest : public ::testing::Test {
protected:
    GameRun monkey(std::vector<std::string> arguments, const std::filesystem::path& file) {
        arguments.insert(arguments.begin(), {"--headless", "--prefs", file.string(), "--clock",
                                             "2026-12-24T08:00:00", "--dump-state"});
        return e2e::runGame(arguments);
    }

    enginetest::TempDir dir;
};

TEST_F(MonkeyTest, PlaysItsTimeAtItsPlaceTheSameWayForTheSameSeed) {
    const std::vector<std::string> run = {"--monkey", "120", "--level", "2", "--seed", "11"};
    GameRun first = monkey(run, dir.path() / "first.sqlite");
    GameRun again = monkey(run, dir.path() / "again.sqlite");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_THAT(first.out, HasSubstr("monkey (seed 11): 120.0 s in level 3 (index 2)"));
    EXPECT_THAT(first.out, HasSubstr("no fault"));
    EXPECT_EQ(first.out, again.out) << "the same seed, the same run";

    // Another seed plays otherwise: other taps, another share of the time paused.
    GameRun other = monkey({"--monkey", "120", "--level", "2", "--seed", "12"}, dir.path() / "other.sqlite");
    auto played = [](const GameRun& run) { return run.out.substr(run.out.find("):")); };
    EXPECT_NE(played(other), played(first));
}

// A balance gone negative before the first frame is the first thing it sees.
TEST_F(MonkeyTest, StopsAtAFaultNamingItAndItsSeed) {
    const auto file = dir.path() / "debt.sqlite";
    {
        engine::Log log;
        log.setConsoleEnabled(false);
        engine::PreferenceStore store(file, log);
        store.setInt("Coins", -5);
    }
    GameRun run = monkey({"--monkey", "600", "--seed", "4"}, file);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr("monkey (seed 4): FAULT after 0.0 s of device time, in "));
    EXPECT_THAT(run.out, HasSubstr(": a negative balance: Coins is -5"));
}

} // namespace
