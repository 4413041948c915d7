/*
 * Runs the real game without a window and judges it from outside, by its exit status, its two
 * output streams and the files it leaves behind. Each test builds a command line, and the fixture
 * puts the headless option and a private store in front of it. The final state comes back as JSON
 * on the last line of standard output, while errors are looked for on standard error. Status 1
 * stands for a script that did not get through, and status 2 for a run refused or ended by bad
 * options, files, store or display. Tests that need broken scenes or other folders pass them
 * through environment variables, so the source tree stays unchanged.
 */
#include "tests/e2e/GameProcess.h"

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using e2e::GameRun;
using engine::Json;
using ::testing::HasSubstr;

// The folder macro is a string literal that the compiler joins with the text after it, so the path
// does not depend on the folder the tests are started from.
std::string script(const std::string& name) {
    return SE_SOURCE_DIR "/tests/e2e/scripts/" + name;
}

// Every run gets a store file of its own, so no test touches the user's data folder.
class HeadlessRunTest : public ::testing::Test {
protected:
    // The common options go in front, so a test's own arguments follow them in the order given.
    // Two calls in one test share the same store, which is how a second start of the game is
    // played.
    GameRun headless(std::vector<std::string> arguments, const std::map<std::string, std::string>& env = {}) {
        arguments.insert(arguments.begin(), {"--headless", "--prefs", prefs.string()});
        return e2e::runGame(arguments, env);
    }

    // A copy of the game's scenes in which `file` is replaced by `text`.
    std::string scenesWith(const std::string& file, const std::string& text) {
        // Call this once per test. The copy does not overwrite, so a second call would throw on
        // the files already there.
        std::filesystem::path scenes = dir.path() / "scenes";
        std::filesystem::copy(SE_SOURCE_DIR "/scenes", scenes, std::filesystem::copy_options::recursive);
        dir.write("scenes/" + file, text);
        return scenes.string();
    }

    // Must stay declared before the store path, which is built from it when the fixture is
    // constructed.
    enginetest::TempDir dir;
    std::filesystem::path prefs = dir.path() / "prefs.sqlite";
};

TEST_F(HeadlessRunTest, DumpStateIsTheLastLineAndCountsFixedFrames) {
    GameRun run = headless({"--frames", "120", "--stats", "--dump-state"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Other output, such as the statistics, comes before the state, so only the last line is
    // parsed as JSON.
    Json state = Json::parse(run.lastLine());
    EXPECT_EQ(state["scene"], "Menu");
    EXPECT_EQ(state["frame"], 120);
    // Game time follows the frame count and not the clock on the wall: 120 frames of 1/60 s are
    // exactly 2 s, however fast the machine is.
    EXPECT_EQ(state["gameTime"], 2.0);
    EXPECT_EQ(state["timeScale"], 1.0);
    // A first start of the menu stores full volume for both sliders and nothing else.
    EXPECT_EQ(state["prefs"], Json::parse(R"({"Slider_music": 1.0, "Slider_sound": 1.0})"));
    EXPECT_THAT(run.out, HasSubstr("stats: frames 120, game 2.000 s, wall "));
    EXPECT_THAT(run.out, HasSubstr(" frames per wall second, frame time median "));
}

TEST_F(HeadlessRunTest, TheRunLastsAsLongAsAsked) {
    // Each pair holds the arguments and the frame count they must lead to. At 60 frames per
    // second, 1.5 s become 90 frames, and the default of 600 is 10 s.
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"--seconds", "1.5"}, 90},
        {{"--frames", "0"}, 0},
        {{}, 600}, // nothing asked: a run that always ends
    };
    // Taken by value, because the list is constant and the loop adds an option to its own copy of
    // the arguments.
    for (auto [arguments, frames] : cases) {
        arguments.push_back("--dump-state");
        GameRun run = headless(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Json::parse(run.lastLine())["frame"], frames);
    }
}

TEST_F(HeadlessRunTest, LevelChoiceIsStoredAndOpensTheGameplayScene) {
    GameRun chosen = headless({"--level", "2", "--frames", "1", "--dump-state"});
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    Json state = Json::parse(chosen.lastLine());
    EXPECT_EQ(state["scene"], "Gameplay");
    EXPECT_EQ(state["prefs"], Json::parse(R"({"LevelToPlay": 2, "TimeLinePlayed": 1, "Timeline_Num": 2})"));

    // The second run names no level and plays no frame, so the values it reports can only come
    // from the store that the first run wrote.
    GameRun again = headless({"--frames", "0", "--dump-state"});
    EXPECT_EQ(Json::parse(again.lastLine())["prefs"], state["prefs"]);
}

TEST_F(HeadlessRunTest, AScriptRunsFromTheFirstSceneAndEndsTheRun) {
    GameRun run = headless({"--script", script("menu-to-gameplay.qa"), "--dump-state"});
    ASSERT_EQ(run.status, 0) << run.err;
    Json state = Json::parse(run.lastLine());
    EXPECT_EQ(state["scene"], "Gameplay");
    EXPECT_EQ(state["frame"], 1);
    EXPECT_EQ(state["prefs"]["Coins"], 300);
}

TEST_F(HeadlessRunTest, AFailedExpectExitsWithStatusOneNamingTheLine) {
    GameRun run = headless({"--script", script("failing-expect.qa")});
    // A failed expectation is status 1, which keeps it apart from a script that cannot be read at
    // all, status 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("failing-expect.qa:4: expected @Camera.fieldOfView 10, found 60.0"));
}

TEST_F(HeadlessRunTest, StatsCoverOnlyTheFramesAfterAScriptSaysMeasure) {
    // The script plays 30 + 12 = 42 frames, but the statistics start at the measure line: 12
    // frames, or 12 / 60 = 0.2 s. The frame number in the state still counts all 42.
    dir.write("measure.qa", "frames 30\nmeasure\nframes 12\nquit\n");
    GameRun run = headless({"--script", (dir.path() / "measure.qa").string(), "--stats", "--dump-state"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("stats: frames 12, game 0.200 s, wall "));
    EXPECT_EQ(Json::parse(run.lastLine())["frame"], 42);
}

TEST_F(HeadlessRunTest, AScriptCutShortByTheFrameLimitFails) {
    // The wait in the script needs more than the 10 frames allowed. Reaching the limit has to
    // count as a failure, or a script that hangs would pass without its later checks.
    GameRun run = headless({"--script", script("long-wait.qa"), "--frames", "10"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(
        run.err,
        HasSubstr("long-wait.qa:1: the run reached its limit of 10 frames before this line was done"));
}

TEST_F(HeadlessRunTest, AMalformedScriptStopsTheRunBeforeAnythingStarts) {
    GameRun run = headless({"--script", script("malformed.qa"), "--dump-state"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("malformed.qa:2: expected \"expect MEMBER VALUE\""));
    // Although the state was asked for, nothing is printed and no store file appears. The whole
    // script is read before the game touches anything.
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(prefs));
}

TEST_F(HeadlessRunTest, BadOptionsExitWithStatusTwoAndTheUsage) {
    GameRun run = headless({"--frames", "ten"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(
        run.err,
        HasSubstr("santas-errand: --frames: expected a number of frames (0 to 60000000), got \"ten\""));
    EXPECT_THAT(run.err, HasSubstr("usage: santas-errand [--headless]"));
    EXPECT_FALSE(std::filesystem::exists(prefs));

    GameRun unknown = headless({"--fly"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_THAT(unknown.err, HasSubstr("\"--fly\": unknown option"));

    GameRun scene = headless({"--scene", "Credits"});
    EXPECT_EQ(scene.status, 2);
    EXPECT_THAT(scene.err,
                HasSubstr("--scene: no scene named \"Credits\" in the build list (Menu, Gameplay)"));
}

TEST_F(HeadlessRunTest, HelpPrintsTheUsage) {
    // Started without the fixture's options, so the help must work with no store or headless
    // option given.
    GameRun run = e2e::runGame({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, ::testing::StartsWith("usage: santas-errand"));
}

TEST_F(HeadlessRunTest, ACorruptStoreIsKeptAsideAndTheGameStartsWithDefaults) {
    // The space after the last escape matters: without it, the following letter a would be read as
    // another hexadecimal digit.
    const std::string garbage = "this is not a database\x01\x02\x03 at all";
    dir.write("prefs.sqlite", garbage);
    GameRun run = headless({"--frames", "10", "--dump-state"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Json::parse(run.lastLine())["prefs"],
              Json::parse(R"({"Slider_music": 1.0, "Slider_sound": 1.0})"))
        << "the defaults of a first start";
    EXPECT_THAT(run.err, HasSubstr("could not be read"));
    std::vector<std::string> keptAside;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) {
            keptAside.push_back(e2e::readFile(entry.path()));
        }
    }
    // Comparing the whole list checks two things at once: exactly one file was set aside, and it
    // holds the old bytes unchanged.
    EXPECT_EQ(keptAside, std::vector<std::string>{garbage});
}

// A folder given by mistake stays where it is, and a second copy of the game on a file in use does
// not run: its flushes would put its own values back over the other copy's.
TEST_F(HeadlessRunTest, AStoreThatMustNotBeUsedStopsTheRunWithStatusTwo) {
    const std::filesystem::path documents = dir.path() / "Documents";
    std::filesystem::create_directory(documents);
    dir.write("Documents/letter.txt", "Dear Santa");
    // Calls the game directly, since the fixture's helper would add its own store path in front of
    // this one.
    GameRun folder = e2e::runGame({"--headless", "--prefs", documents.string(), "--frames", "1"});
    EXPECT_EQ(folder.status, 2);
    EXPECT_THAT(folder.err, HasSubstr(documents.string() + " is a folder"));
    EXPECT_EQ(e2e::readFile(documents / "letter.txt"), "Dear Santa");
    // Counts the entries of the temporary folder. A result of 1 means that only the given folder
    // is there: no renamed copy, no new store.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
        1);

    engine::Log log;
    log.setConsoleEnabled(false);
    // This test process plays the first copy of the game. The store object has to stay alive while
    // the second copy runs, as it is what keeps the file in use.
    engine::PreferenceStore firstCopy(prefs, log);
    firstCopy.setInt("Coins", 300);
    ASSERT_TRUE(firstCopy.flush());
    GameRun second = headless({"--frames", "60"});
    EXPECT_EQ(second.status, 2);
    EXPECT_THAT(second.err, HasSubstr(prefs.string()));
    EXPECT_THAT(second.err, HasSubstr("another copy of the game"));
    EXPECT_EQ(firstCopy.getInt("Coins"), 300);
}

TEST_F(HeadlessRunTest, ABrokenSceneFileExitsWithStatusTwoNamingFileAndPlace) {
    // The line breaks are part of the test: they put the missing value on the third line, which
    // the message has to name.
    const std::string broken = "{\"scene\": \"Menu\",\n \"objects\": [\n  {\"name\": }\n]}\n";
    GameRun first = headless({"--frames", "10"}, {{"SE_SCENES_DIR", scenesWith("menu.scene.json", broken)}});
    EXPECT_EQ(first.status, 2);
    EXPECT_THAT(first.err, HasSubstr("menu.scene.json: line 3, column"));
    EXPECT_THAT(first.err, HasSubstr("not valid JSON"));
}

TEST_F(HeadlessRunTest, AMissingModelExitsWithStatusTwoNamingTheScenesPlaceAndTheFile) {
    const std::string naming = R"({"scene": "Menu", "objects": [
        {"name": "House", "components": [{"type": "ModelRenderer", "model": "models/house.glb"}]}]})";
    const std::filesystem::path assets = dir.path() / "assets";
    // The folder exists but stays empty, so the scene itself is valid and only the model lookup
    // can fail.
    std::filesystem::create_directories(assets);
    GameRun run = headless({"--frames", "10"}, {{"SE_SCENES_DIR", scenesWith("menu.scene.json", naming)},
                                                {"SE_ASSETS_DIR", assets.string()}});
    EXPECT_EQ(run.status, 2);
    // The place is a path through the JSON with indexes from 0: the first object, its first
    // component, that component's model entry.
    EXPECT_THAT(run.err,
                HasSubstr("menu.scene.json: /objects/0/components/0/model (ModelRenderer on \"House\""));
    EXPECT_THAT(run.err, HasSubstr((assets / "models/house.glb").string() + ": no such model file"));
}

TEST_F(HeadlessRunTest, ASceneThatFailsToLoadLaterEndsTheRunWithStatusTwo) {
    // Only the gameplay scene is spoiled. The menu still loads, so the error comes up in the
    // middle of the run, when the script changes scenes.
    const std::string unknownType =
        R"({"scene": "Gameplay", "objects": [{"name": "Level", "components": [{"type": "NoSuchType"}]}]})";
    GameRun run = headless({"--script", script("load-gameplay.qa"), "--dump-state"},
                           {{"SE_SCENES_DIR", scenesWith("gameplay.scene.json", unknownType)}});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err,
                HasSubstr("gameplay.scene.json: /objects/0/components/0/type: no component type named "
                          "\"NoSuchType\""));
    // Even a run ended by an error prints its state. It still shows the menu, so the scene that
    // failed to load did not take its place.
    Json state = Json::parse(run.lastLine());
    EXPECT_EQ(state["scene"], "Menu");
    EXPECT_EQ(state["frame"], 1);
}

// An empty value removes a variable from the game's environment. The first run therefore finds no
// display named at all, while the second finds one it cannot reach. The video driver variable is
// removed there too, so a choice made in the caller's environment cannot change the outcome.
TEST_F(HeadlessRunTest, WithoutHeadlessItPointsToHeadless) {
    GameRun noDisplay = e2e::runGame({"--prefs", prefs.string()}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(noDisplay.status, 2);
    EXPECT_THAT(noDisplay.err, HasSubstr("there is no display"));
    EXPECT_THAT(noDisplay.err, HasSubstr("--headless"));

    // A display no server answers on (one frame at most, should one answer after all).
    GameRun unreachable =
        e2e::runGame({"--prefs", prefs.string(), "--frames", "1"},
                     {{"DISPLAY", ":65000"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    EXPECT_EQ(unreachable.status, 2);
    EXPECT_THAT(unreachable.err, HasSubstr("cannot reach the display"));
    EXPECT_THAT(unreachable.err, HasSubstr("run it with --headless"));
}

} // namespace
