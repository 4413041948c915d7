/*
 * Runs app::HeadlessRunner over a scene written to a temporary folder, with a component that asks
 * the application to quit at a set frame. The fixture fills the options and points SE_SCENES_DIR
 * at that folder; each test then adds a frame limit or a script and calls run(). The exit code,
 * the dumped state and the error text show how the quit was treated.
 */
#include "app/HeadlessRunner.h"
#include "platform/engine/Engine.h"
#include "platform/services/Application.h"
#include "tests/platform/engine/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

using ::testing::HasSubstr;

// Asks the game to quit once its frame comes, as the menu's exit button does.
class Quitter : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Quitter>& type) { type.field("atFrame", &Quitter::atFrame); }
    int atFrame = 0;

protected:
    void onFrame() override {
        if (time().frameCount() >= atFrame) {
            service<engine::Application>().quit();
        }
    }
};

// A headless run of a menu scene whose Quitter asks to quit at frame 30.
class HeadlessRunnerTest : public ::testing::Test {
protected:
    HeadlessRunnerTest() {
        // The scene's JSON names the component by a string, so the type has to be registered
        // before the run loads it.
        engine::TypeRegistry::global().add<Quitter>();
        dir.write("build.json", R"({"scenes": [{"name": "Menu", "file": "menu.scene.json"}]})");
        dir.write("menu.scene.json", R"({"scene": "Menu", "objects": [
            {"name": "Exit", "components": [{"type": "Quitter", "atFrame": 30}]}]})");
        setenv("SE_SCENES_DIR", dir.path().c_str(), 1);
        options.headless = true;
        options.prefs = dir.path() / "prefs.sqlite";
        options.dumpState = true;
    }
    // The environment belongs to the whole process, so a variable left set would reach tests that
    // run later.
    ~HeadlessRunnerTest() override { unsetenv("SE_SCENES_DIR"); }

    int run() { return app::HeadlessRunner(options, out, err).run(); }

    std::string script(const std::string& text) { return dir.write("s.qa", text).string(); }

    enginetest::TempDir dir;
    app::RunOptions options;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(HeadlessRunnerTest, TheRunEndsWhenTheGameAsksToQuit) {
    options.frames = 100;
    EXPECT_EQ(run(), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("\"frame\":30,"));
}

TEST_F(HeadlessRunnerTest, AScriptTheGameQuitsInTheMiddleOfFails) {
    options.script = script("frames 10\nwait 10\n");
    EXPECT_EQ(run(), 1);
    EXPECT_THAT(err.str(), HasSubstr("s.qa:2: the game quit at frame 30 before this line was done"));
}

TEST_F(HeadlessRunnerTest, AScriptMayCheckTheFrameInWhichTheGameQuit) {
    // The script's last frame is the quitting one, and the check after it needs no further frame.
    options.script = script("frames 30\nexpect @Quitter.atFrame 30\n");
    EXPECT_EQ(run(), 0) << err.str();
}

} // namespace
