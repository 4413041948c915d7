// The level flow in the real gameplay scene: intros, the countdown, the failed screen and pausing.

#include "tests/e2e/ScriptedRunTest.h"

#include "platform/engine/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using e2e::GameRun;
using engine::Json;

// The checks made during play are in the scripts. A test here looks at the exit status and, where
// needed, at the state left at the end.
class LevelFlowTest : public e2e::ScriptedRunTest {
protected:
    GameRun play(int level, const std::string& script) const {
        return runScript(script, {"--level", std::to_string(level)});
    }
};

// Both runs share one store, so the order matters: the second offers the skip because the first
// has already played the intro.
TEST_F(LevelFlowTest, TheFirstStartPlaysTheIntroWithoutSkipAndLaterStartsOfferIt) {
    GameRun first = play(0, "intro-first-start.qa");
    ASSERT_EQ(first.status, 0) << first.err;
    GameRun second = play(0, "intro-skip-offered.qa");
    EXPECT_EQ(second.status, 0) << second.err;
}

TEST_F(LevelFlowTest, EveryLevelsIntroEndsByItselfAndItsCountdownRunsOutToTheFailedScreen) {
    for (int level = 0; level < 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Without this, every level after the first would start from a store already used and no
        // longer count as a first start.
        std::filesystem::remove(prefs);
        GameRun run = play(level, "level-runs-out.qa");
        ASSERT_EQ(run.status, 0) << run.err;
        // Nothing paid, nothing unlocked.
        const Json stored = state(run)["prefs"];
        // Compares the whole store, so an extra key such as coins or an unlocked level fails too.
        EXPECT_EQ(stored, Json({{"LevelToPlay", level}, {"TimeLinePlayed", 1}, {"Timeline_Num", level}}));
    }
}

TEST_F(LevelFlowTest, ThePauseScreenStopsTimeAfterThreeSecondsAndAQuickResumeKeepsItRunning) {
    GameRun paused = play(2, "pause-stops-time.qa");
    ASSERT_EQ(paused.status, 0) << paused.err;
    EXPECT_EQ(state(paused)["timeScale"], 0.0);

    // Uses the store left by the first run, but time must run again.
    GameRun resumed = play(2, "pause-quick-resume.qa");
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(state(resumed)["timeScale"], 1.0);
}

} // namespace
