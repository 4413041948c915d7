/*
 * Applies window inputs to an engine with the app's device modules and reads the effect back from
 * its services. Controls are read after a frame has run, while the screen size, the background
 * state and the quit request are checked straight after apply().
 */
#include "platform/window/InputDispatch.h"
#include "app/DeviceModules.h"
#include "platform/engine/Engine.h"
#include "platform/input/Controls.h"
#include "platform/services/AppStateNotifier.h"
#include "platform/services/Application.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace {

using engine::InputDispatch;

class InputDispatchTest : public ::testing::Test {
protected:
    InputDispatchTest() {
        engine.log().setConsoleEnabled(false);
        engine.provide(application);
        app::DeviceModules::add(engine, app::DeviceModules::Sound::Silent);
        engine.scenes().createScene("Test", 0);
    }

    engine::Controls& controls() { return engine.service<engine::Controls>(); }

    engine::Engine engine;
    // Kept by the test as well as provided to the engine, so that the quit request can be read
    // directly.
    std::shared_ptr<engine::Application> application = std::make_shared<engine::Application>();
};

TEST_F(InputDispatchTest, KeysAndThePadReachTheControls) {
    // Key D drives the horizontal axis, the stick's y the vertical one, and the pad's south button
    // is Jump.
    InputDispatch::apply(engine, engine::KeyInput{engine::Key::D, true});
    InputDispatch::apply(engine, engine::StickInput{{0, 1}});
    InputDispatch::apply(engine, engine::PadButtonInput{engine::GamepadButton::South, true});
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(controls().axis("Horizontal"), 1.0f);
    EXPECT_EQ(controls().axis("Vertical"), 1.0f);
    EXPECT_TRUE(controls().buttonDown("Jump"));

    // Stands in for the release of D that never comes; without it the axis would stay at 1.
    InputDispatch::apply(engine, engine::KeysReleased{});
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(controls().axis("Horizontal"), 0.0f);
}

TEST_F(InputDispatchTest, TheWindowsLifeReachesTheScreenTheAppStateAndQuit) {
    std::vector<bool> heard;
    engine.service<engine::AppStateNotifier>().subscribe(
        [&](bool background) { heard.push_back(background); });

    InputDispatch::apply(engine, engine::ScreenResize{720, 1280});
    InputDispatch::apply(engine, engine::AppStateInput{true});
    InputDispatch::apply(engine, engine::AppStateInput{false});
    EXPECT_EQ(engine.service<engine::Screen>().size(), engine::Vec2(720, 1280));
    // Comparing the whole list also shows that subscribing alone reports nothing and that each
    // change is heard once.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(application->quitRequested());
    InputDispatch::apply(engine, engine::QuitInput{});
    EXPECT_TRUE(application->quitRequested());
}

} // namespace
