// The game in a real window, under a virtual X display (xvfb-run) with Mesa's software renderer.

#include "tests/platform/window/WindowProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <tuple>

namespace {

using ::testing::HasSubstr;
using windowtest::onPath;
using windowtest::Picture;
using windowtest::readPng;
using windowtest::runInWindow;

class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("xvfb-run")) {
            GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb)";
        }
    }

    enginetest::TempDir dir;
    std::string prefs = (dir.path() / "prefs.sqlite").string();
};

TEST_F(WindowRunTest, AFewSecondsOfALevelEndWithItsLastFrameAsAScreenshot) {
    const std::filesystem::path shot = dir.path() / "intro.png";
    const e2e::GameRun run = runInWindow(
        {"--level", "0", "--seconds", "3", "--screenshot", shot.string(), "--prefs", prefs, "--stats"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("stats: frames"));
    EXPECT_THAT(run.out, HasSubstr("% over 16.7 ms, draw calls median "));

    const Picture picture = readPng(shot);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    // The snowy sky above, and below it the street, the characters and the caption.
    const auto [r, g, b] = picture.at(0, 0);
    EXPECT_NEAR(r, 204, 2);
    EXPECT_NEAR(g, 219, 2);
    EXPECT_NEAR(b, 237, 2);
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < picture.height; y += 4) {
        for (int x = 0; x < picture.width; x += 4) {
            colours.insert(picture.at(x, y));
        }
    }
    EXPECT_GT(colours.size(), 100u);
}

TEST_F(WindowRunTest, AScreenshotNeedsAFolderThatExistsAndAWindow) {
    const std::string nowhere = (dir.path() / "missing" / "shot.png").string();
    const e2e::GameRun missing = runInWindow({"--frames", "1", "--screenshot", nowhere, "--prefs", prefs});
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.err, HasSubstr("--screenshot: the folder"));
    EXPECT_THAT(missing.err, HasSubstr("does not exist"));

    const e2e::GameRun headless = e2e::runGame({"--headless", "--screenshot", nowhere});
    EXPECT_EQ(headless.status, 2);
    EXPECT_THAT(headless.err, HasSubstr("leave out --headless"));
}

} // namespace
