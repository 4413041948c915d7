// The game in a real window, under a virtual X display (xvfb-run) with Mesa's software renderer.

#include "tests/platform/model/GlbFixture.h"
#include "tests/platform/window/WindowProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace {

using ::testing::HasSubstr;
using windowtest::onPath;
using windowtest::Picture;
using windowtest::readPng;
using windowtest::readScreenXwd;
using windowtest::runInWindow;
using windowtest::runInWindowShowing;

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

// The commonest colour of the top rows between the houses of level 1's street: its sky, whatever
// snowflakes fall through it at that moment.
std::tuple<int, int, int> skyOverTheStreet(const Picture& picture) {
    std::map<std::tuple<int, int, int>, int> topColours;
    for (int y = 0; y < 8; ++y) {
        for (int x = 500; x < 780; ++x) {
            ++topColours[picture.at(x, y)];
        }
    }
    return std::max_element(topColours.begin(), topColours.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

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
    // The snowy sky above the street (between the houses), and below it the street, the characters
    // and the caption.
    const auto [r, g, b] = skyOverTheStreet(picture);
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

// Counts of the pixels of a column band of the picture that are not sky, by the channel that stands
// out, and the lowest row any of them reaches.
struct Band {
    int red = 0;
    int green = 0;
    int blue = 0;
    int lowestRow = -1;
};

Band bandOf(const Picture& picture, int fromX, int toX) {
    const auto [skyR, skyG, skyB] = picture.at(0, 0);
    Band band;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = fromX; x < toX; ++x) {
            const auto [r, g, b] = picture.at(x, y);
            if (std::abs(r - skyR) + std::abs(g - skyG) + std::abs(b - skyB) < 40) {
                continue;
            }
            band.lowestRow = y;
            band.red += r > g + 40 && r > b + 40;
            band.green += g > r + 40 && g > b + 40;
            band.blue += b > r + 40 && b > g + 40;
        }
    }
    return band;
}

// What the window shows while the game runs, not what a screenshot draws again at the end: fails when
// frames are drawn but never shown (a black window) or shown before they are drawn. The screen is
// read well after start-up, which under the sanitisers on a loaded machine takes seconds.
TEST_F(WindowRunTest, TheWindowShowsTheFramesWhileTheGameRuns) {
    const e2e::GameRun run =
        runInWindowShowing({"--level", "0", "--seconds", "10", "--prefs", prefs}, {8}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture picture = readScreenXwd(dir.path() / "shown-0.xwd");
    ASSERT_EQ(picture.width, 1280) << "no picture of the screen";
    ASSERT_EQ(picture.height, 720);
    // The sky over the street, and below it the street, the characters and the caption.
    const auto [r, g, b] = skyOverTheStreet(picture);
    EXPECT_NEAR(r, 204, 3);
    EXPECT_NEAR(g, 219, 3);
    EXPECT_NEAR(b, 237, 3);
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < picture.height; y += 4) {
        for (int x = 0; x < picture.width; x += 4) {
            colours.insert(picture.at(x, y));
        }
    }
    EXPECT_GT(colours.size(), 100u);
}

// The menu's snow falls on; behind the daily reward window's shade it stands still, and the
// window's own pieces are drawn over it every frame.
TEST_F(WindowRunTest, TheSceneStandsStillBehindAWindowsShade) {
    const std::filesystem::path script = dir.path() / "daily.qa";
    std::ofstream(script) << "until shown ConsentForm/Panel/Main/Consent true max 30\n"
                             "click ConsentForm/Panel/Main/Consent\n"
                             "until shown Canvas/Screens/Main/DailyReward true max 20\n"
                             "wait 16\n"
                             "quit\n";
    const e2e::GameRun run =
        runInWindowShowing({"--script", script.string(), "--prefs", prefs}, {16, 19}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture first = readScreenXwd(dir.path() / "shown-0.xwd");
    const Picture later = readScreenXwd(dir.path() / "shown-1.xwd");
    ASSERT_EQ(first.width, 1280);
    ASSERT_EQ(later.width, 1280);
    for (const Picture* picture : {&first, &later}) {
        // The window's dark blue inside, below its cards: it is open in both.
        const auto [r, g, b] = picture->at(640, 515);
        ASSERT_LT(r, 60);
        ASSERT_GT(b, r + 30);
    }
    // Above the window: the shaded sky with its snowflakes, the same to the pixel three seconds on.
    std::set<std::tuple<int, int, int>> colours;
    int changed = 0;
    for (int y = 0; y < 76; ++y) {
        for (int x = 0; x < 1280; ++x) {
            colours.insert(first.at(x, y));
            changed += first.at(x, y) != later.at(x, y);
        }
    }
    EXPECT_GT(colours.size(), 10u) << "the sky, its snowflakes and the logo show";
    EXPECT_EQ(changed, 0);
}

TEST_F(WindowRunTest, ModelsAreDrawnTexturedTintedAndPosedByTheirAnimators) {
    // The test figure without its glow and tint (so the texture shows as it is), its picture drawn
    // in sharp texels, and its hat painted plain white where the scene tints it.
    modeltest::GlbBuilder figure = modeltest::figure();
    figure.model.materials[0].emissiveFactor = {0, 0, 0};
    figure.model.materials[0].pbrMetallicRoughness.baseColorFactor = {1, 1, 1, 1};
    tinygltf::Sampler sharp;
    sharp.magFilter = TINYGLTF_TEXTURE_FILTER_NEAREST;
    sharp.minFilter = TINYGLTF_TEXTURE_FILTER_NEAREST;
    figure.model.samplers.push_back(sharp);
    figure.model.textures[0].sampler = 0;
    tinygltf::Material paint;
    paint.name = "Paint";
    figure.model.materials.push_back(paint);
    figure.model.meshes[1].primitives[0].material = 2;
    figure.write(dir.path() / "assets" / "figure.glb");
    dir.write("scenes/build.json", R"({"scenes": [{"name": "Models", "file": "models.scene.json"}]})");
    dir.write("scenes/waver.json", R"({"parameters": [], "layers": [{"name": "Base", "default": "Wave",
        "states": [{"name": "Wave", "length": 1.0, "loop": false}]}]})");
    // From the left of the picture: the skinned body at rest with its checked texture, the hat
    // tinted green, and the body waved (its hips a metre up, its top turned with the hand). The run
    // lasts well beyond the one-second wave: slow first frames (sanitisers, a loaded machine) count
    // less play time than they take.
    dir.write("scenes/models.scene.json", R"({"scene": "Models", "objects": [
        {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 1, 8], "rotation": [0, 180, 0]},
         "components": [{"type": "Camera"}]},
        {"name": "Resting", "transform": {"position": [5, 0, 0], "scale": [2, 2, 2]},
         "components": [{"type": "ModelRenderer", "model": "figure.glb", "node": "Body"}]},
        {"name": "Tinted", "transform": {"position": [1, 0, 0], "scale": [2, 2, 2]},
         "components": [{"type": "ModelRenderer", "model": "figure.glb", "node": "Hat", "tinted": ["Paint"],
                         "material": {"name": "green", "color": [0, 0.8, 0, 1]}}]},
        {"name": "Waving", "transform": {"position": [-3, 0, 0], "scale": [2, 2, 2]},
         "components": [{"type": "Animator", "controller": "waver.json"},
                        {"type": "ModelRenderer", "model": "figure.glb", "node": "Body", "animators": ["."]}]}
    ]})");
    setenv("SE_SCENES_DIR", (dir.path() / "scenes").c_str(), 1);
    setenv("SE_ASSETS_DIR", (dir.path() / "assets").c_str(), 1);
    const std::filesystem::path shot = dir.path() / "models.png";
    const e2e::GameRun run =
        runInWindow({"--scene", "0", "--seconds", "4", "--screenshot", shot.string(), "--prefs", prefs});
    unsetenv("SE_SCENES_DIR");
    unsetenv("SE_ASSETS_DIR");
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture picture = readPng(shot);
    ASSERT_EQ(picture.width, 1280);

    // The picture's red, green and blue texels each cover a quarter of the quad (the fourth is white).
    const Band resting = bandOf(picture, 0, 427);
    EXPECT_GT(resting.red, 4000);
    EXPECT_GT(resting.green, 4000);
    EXPECT_GT(resting.blue, 4000);
    const Band tinted = bandOf(picture, 427, 853);
    EXPECT_GT(tinted.green, 5000);
    EXPECT_EQ(tinted.red + tinted.blue, 0);
    const Band waving = bandOf(picture, 853, 1280);
    ASSERT_GE(resting.lowestRow, 0);
    ASSERT_GE(waving.lowestRow, 0);
    // Two metres higher at eight metres away: well over a hundred pixels.
    EXPECT_GT(resting.lowestRow - waving.lowestRow, 100);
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

// Fails on a blank frame (no model drawn) and on the model drawn over the canvas's message.
TEST_F(WindowRunTest, TheCostumeModelLiesUnderTheMessageTheShopPutsOverIt) {
    const std::filesystem::path shot = dir.path() / "costumes.png";
    const e2e::GameRun run =
        runInWindow({"--script", SE_SOURCE_DIR "/tests/e2e/scripts/costume-preview-order.qa", "--screenshot",
                     shot.string(), "--prefs", prefs});
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture picture = readPng(shot);
    ASSERT_EQ(picture.width, 1280);
    // The message's lower edge runs across the top of the model's hat (the model stands in the
    // middle, over the price and the Buy button).
    for (int x : {610, 640, 670}) {
        const auto [r, g, b] = picture.at(x, 275);
        EXPECT_GT(r, 110) << x;
        EXPECT_LT(g, 60) << x;
        EXPECT_LT(b, 60) << x;
    }
    // Below it the second costume's blue coat shows.
    const auto [r, g, b] = picture.at(615, 340);
    EXPECT_GT(b, r + 40);
}

} // namespace
