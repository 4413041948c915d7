// Levels played to the end in the real game: by a QA script through the player's controls, and by
// the autoplay bot.

#include "tests/e2e/GameProcess.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldTraits.h"
#include "platform/engine/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

using e2e::GameRun;
using engine::Json;

// Each run dumps its state and uses one preference store per test, so a second play() in the same
// test starts from what the first one stored.
class PlayTest : public ::testing::Test {
protected:
    GameRun play(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--headless", "--prefs", prefs.string(), "--dump-state"});
        return e2e::runGame(arguments);
    }
    // Needs a run made by play(): its --dump-state makes the last output line the JSON state, and
    // the prefs object in there holds the stored values.
    static Json stored(const GameRun& run) { return Json::parse(run.lastLine())["prefs"]; }

    enginetest::TempDir dir;
    // Built from dir, so it has to stay declared after it: members are initialised in the order of
    // their declaration.
    std::filesystem::path prefs = dir.path() / "prefs.sqlite";
};

// The objects a script dumped, in order, by name.
std::vector<std::pair<std::string, Json>> dumps(const GameRun& run) {
    std::vector<std::pair<std::string, Json>> out;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // The marker is 7 characters long, so the name starts at at + 7 and ends before the next
        // ": {", and the JSON starts 2 characters after that colon. In "x: dump Santa: {...}" the
        // marker is at 1, the name at 8, the second colon at 13 and the brace at 15; the name's
        // length is 13 - 1 - 7 = 5.
        if (const std::size_t at = line.find(": dump "); at != std::string::npos) {
            const std::size_t json = line.find(": {", at + 7);
            out.emplace_back(line.substr(at + 7, json - at - 7), Json::parse(line.substr(json + 2)));
        }
    }
    return out;
}

engine::Vec3 vec3(const Json& value) {
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Where a dumped camera shows world points on a 1280x720 screen, in the frame's -1..1 coordinates.
class DumpedView {
public:
    // Rebuilds the dumped camera in an engine of its own, so that the projection comes from the
    // engine's Camera code and not from a copy of its formulas. The transform, the field of view
    // and the lens shift are taken over; other camera fields keep their defaults.
    explicit DumpedView(const Json& cameraObject) {
        engine_.log().setConsoleEnabled(false);
        engine_.scenes().createScene("View", 0);
        engine::SceneObject& object = engine_.scenes().createObject("Camera");
        object.transform().setPositionAndRotation(
            vec3(cameraObject["transform"]["worldPosition"]),
            engine::math::euler(vec3(cameraObject["transform"]["worldRotation"])));
        camera_ = &object.addComponent<engine::Camera>();
        // The components are searched by type, so their order in the dump doesn't matter.
        for (const Json& component : cameraObject["components"]) {
            if (component["type"] == "Camera") {
                camera_->fieldOfView = component["fields"]["fieldOfView"].get<float>();
                camera_->lensShift = {component["fields"]["lensShift"][0].get<float>(),
                                      component["fields"]["lensShift"][1].get<float>()};
            }
        }
    }
    engine::Vec3 onScreen(engine::Vec3 world) const {
        const glm::vec4 clip =
            camera_->projectionMatrix(1280.0f / 720.0f) * camera_->viewMatrix() * glm::vec4(world, 1.0f);
        // The division by w gives the perspective: after it the frame's edges lie at -1 and 1 on
        // both axes, whatever the distance.
        return engine::Vec3(clip) / clip.w;
    }

private:
    engine::Engine engine_;
    engine::Camera* camera_ = nullptr;
};

TEST_F(PlayTest, AScriptedPlayerClearsTheFirstLevelWithStickAndButtons) {
    GameRun run = play({"--level", "0", "--script", SE_SOURCE_DIR "/tests/e2e/scripts/level0-cleared.qa"});
    ASSERT_EQ(run.status, 0) << run.err;
    // One cleared level pays 300 coins into a store that started empty.
    EXPECT_EQ(stored(run)["Coins"], 300);
    EXPECT_EQ(stored(run)["LevelsCleared"], 1);

    const auto dumped = dumps(run);
    // The script's dumps are read by position: three views of a camera and two figures at 0, 3 and
    // 8, and the coin pair at 6 and 7, which makes 11. A dump added to or removed from the script
    // shifts these indices.
    ASSERT_EQ(dumped.size(), 11u) << run.out;
    // The paid coins land on the cleared screen's coin counter.
    EXPECT_EQ(dumped[6].second["transform"]["worldPosition"], dumped[7].second["transform"]["worldPosition"]);
    EXPECT_EQ(dumped[7].second["activeSelf"], false);

    // While the win camera circles Jack, Jack (1.1 m) and Santa (1.8 m) together fill about half
    // the frame's height, both whole in the frame, and Jack is not lost beside Santa.
    const std::map<std::string, float> heights = {{"Santa", 1.8f}, {"Levels/Level1/Delivery/Child", 1.1f}};
    std::vector<engine::Vec3> cameraPositions;
    // After the view at 3 the step is 5 instead of 3, to jump over the coin pair: 0, 3, 8, and
    // then 11 ends the loop.
    for (std::size_t view = 0; view + 2 < dumped.size(); view += view == 3 ? 5 : 3) {
        ASSERT_EQ(dumped[view].first, "Levels/Level1/WinCamera");
        const DumpedView camera(dumped[view].second);
        cameraPositions.push_back(vec3(dumped[view].second["transform"]["worldPosition"]));
        // Both start at the opposite edge of the frame, so that the first figure's feet and head
        // replace them.
        float bottom = 1.0f;
        float top = -1.0f;
        for (std::size_t who = view + 1; who <= view + 2; ++who) {
            const std::string& name = dumped[who].first;
            const engine::Vec3 feet = vec3(dumped[who].second["transform"]["worldPosition"]);
            const engine::Vec3 low = camera.onScreen(feet);
            // The dumped position is taken as the feet, and the head is the figure's height above
            // it. A name without an entry in heights makes at() throw, which fails the test.
            const engine::Vec3 high = camera.onScreen(feet + engine::Vec3(0, heights.at(name), 0));
            // The frame is 2 units high, so half the difference is the share of its height: feet
            // at -0.4 and head at 0.2 give 0.3.
            EXPECT_GT((high.y - low.y) / 2.0f, 0.15f) << name << " at view " << view;
            for (const engine::Vec3& end : {low, high}) {
                EXPECT_LT(std::abs(end.x), 0.9f) << name << " at view " << view;
                EXPECT_LT(std::abs(end.y), 0.95f) << name << " at view " << view;
            }
            bottom = std::min(bottom, low.y);
            top = std::max(top, high.y);
        }
        // The span runs from the lowest feet to the highest head of the pair, so it measures both
        // figures together.
        EXPECT_GT((top - bottom) / 2.0f, 0.38f) << "view " << view;
        EXPECT_LT((top - bottom) / 2.0f, 0.7f) << "view " << view;
    }
    // Guards the comparison below, which needs a first and a last view.
    ASSERT_EQ(cameraPositions.size(), 3u);
    EXPECT_GT(glm::distance(cameraPositions.front(), cameraPositions.back()), 3.0f) << "the camera circles";
}

// Only the exit status is looked at here, so what the script expects has to show in it.
TEST_F(PlayTest, TheHudShowsTheButtonsOfEachSituationAndPointsToTheGoal) {
    GameRun run = play({"--level", "0", "--script", SE_SOURCE_DIR "/tests/e2e/scripts/hud-situations.qa"});
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(PlayTest, TheAutoplayBotClearsEveryLevelInTurnWithinItsCountdown) {
    GameRun run = play({"--autoplay"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The printed level number counts from 1, and the pattern takes a single digit for it and one
    // decimal for the time.
    const std::regex line(R"(level (\d): cleared in (\d+\.\d) s)");
    int levels = 0;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), line); it != std::sregex_iterator();
         ++it, ++levels) {
        EXPECT_EQ(std::stoi((*it)[1]), levels + 1);
        EXPECT_LT(std::stod((*it)[2]), 120.0) << "within the countdown";
    }
    // Without this count a run that printed no matching line would pass, since the loop above
    // would have nothing to check.
    EXPECT_EQ(levels, 6) << run.out;
    EXPECT_EQ(stored(run)["LevelsCleared"], 6);
    EXPECT_EQ(stored(run)["Coins"], 6 * 300);
}

TEST_F(PlayTest, TheBotPlaysOnlyTheLevelChosenAndNoneBeyondTheLast) {
    GameRun one = play({"--autoplay", "--level", "4"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_THAT(one.out, ::testing::StartsWith("level 5: cleared in "));
    // The count rises by one for the level played, though it is the fifth: the levels before it
    // don't count as cleared.
    EXPECT_EQ(stored(one)["LevelsCleared"], 1);

    GameRun beyond = play({"--autoplay", "--level", "6"}); // the scene has six levels
    // A refused option ends the run before it prints anything, even the state that play() asks
    // for.
    EXPECT_EQ(beyond.status, 2);
    EXPECT_THAT(beyond.err, ::testing::HasSubstr("--level: expected a level index (0 to 5), got \"6\""));
    EXPECT_EQ(beyond.out, "");
}

} // namespace
