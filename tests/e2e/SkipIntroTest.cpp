// Skipping an intro in the real gameplay scene pays with a rewarded test video.

#include "tests/e2e/GameProcess.h"

#include <gtest/gtest.h>

namespace {

// The name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
struct SkipCase {
    const char* name;
    const char* script;
};

class SkipIntroTest : public ::testing::TestWithParam<SkipCase> {
protected:
    enginetest::TempDir dir;
};

// Both cases start at the intro of level 0 on a fresh store; the script plays the viewer, and the
// exit status carries its verdict.
TEST_P(SkipIntroTest, TheIntroEndsEarlyOnlyForAWatchedVideo) {
    e2e::GameRun run =
        e2e::runGame({"--headless", "--prefs", (dir.path() / "prefs.sqlite").string(), "--level", "0",
                      "--script", SE_SOURCE_DIR "/tests/e2e/scripts/" + std::string(GetParam().script)});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

// The cases appear as .../Watched and .../Closed, so one can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Viewers, SkipIntroTest,
                         ::testing::Values(SkipCase{"Watched", "skip-intro-watched.qa"},
                                           SkipCase{"Closed", "skip-intro-closed.qa"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
