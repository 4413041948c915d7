/*
 * Checks how keyboard, gamepad and script input merge into named axes and buttons. Devices may
 * report changes at any moment; poll() begins a frame and settles what that frame sees. Each test
 * therefore reports first, polls, and only then asks, and a second poll() shows what lasts beyond
 * one frame.
 */
#include "platform/input/Controls.h"
#include "internal/ControlNames.h"

#include <gtest/gtest.h>

#include <functional>

using engine::Controls;
using engine::Key;
namespace names = engine::controls;

namespace {

// Each device reports through its own call, yet all must end in the same jump button, so one
// sequence serves for the three.
TEST(Controls, APressBetweenFramesIsDownInExactlyTheNextFrame) {
    const struct {
        const char* name;
        std::function<void(Controls&, bool down)> report;
    } devices[] = {
        {"keyboard", [](Controls& c, bool down) { c.keyboard().setKey(Key::Space, down); }},
        {"gamepad",
         [](Controls& c, bool down) { c.gamepad().setButton(engine::GamepadButton::South, down); }},
        {"script", [](Controls& c, bool down) { c.script().setButton(names::kJump, down); }},
    };
    for (const auto& device : devices) {
        SCOPED_TRACE(device.name);
        // A fresh object for each case, so that no press is carried over from the device before.
        Controls controls;
        // Down and up again before the frame: seen, once.
        device.report(controls, true);
        // The release comes before any poll, and must not wipe out the press: a quick tap would
        // otherwise be lost between two frames.
        device.report(controls, false);
        controls.poll();
        EXPECT_TRUE(controls.buttonDown(names::kJump));
        EXPECT_TRUE(controls.button(names::kJump));
        controls.poll();
        EXPECT_FALSE(controls.buttonDown(names::kJump));
        EXPECT_FALSE(controls.button(names::kJump));
        // Held across frames: down in the first, held in all.
        device.report(controls, true);
        controls.poll();
        EXPECT_TRUE(controls.buttonDown(names::kJump));
        controls.poll();
        // buttonDown() tells of the press alone, so it ends after one frame while button() stays
        // true for as long as the key is held.
        EXPECT_FALSE(controls.buttonDown(names::kJump));
        EXPECT_TRUE(controls.button(names::kJump));
    }
}

TEST(Controls, TheFurthestDeflectionWinsPerAxis) {
    const struct {
        const char* name;
        bool keyLeft;
        engine::Vec2 stick;
        float script;
        float horizontal;
        float vertical;
    } cases[] = {
        {"nothing", false, {0, 0}, 0.0f, 0.0f, 0.0f},
        {"key beats a half stick", true, {0.6f, 0}, 0.0f, -1.0f, 0.0f},
        {"stick beats a small script value", false, {-1.0f, 0}, 0.3f, -1.0f, 0.0f},
        {"script beats a small stick", false, {0.6f, 0}, -0.7f, -0.7f, 0.0f},
        {"each axis on its own", true, {0, 0.6f}, 0.0f, -1.0f, 0.5f},
        {"stick inside the dead zone", false, {0.15f, 0.1f}, 0.0f, 0.0f, 0.0f},
    };
    // The value furthest from zero wins with its sign kept, and is not added to the others. Stick
    // values are compared after the dead zone: 0.6 counts as 0.5, so the script's −0.7 beats it.
    // The stick at (0.15, 0.1) has length 0.18, inside the zone of 0.2, and gives nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Controls controls;
        controls.keyboard().setKey(Key::A, c.keyLeft);
        controls.gamepad().setLeftStick(c.stick);
        controls.script().setAxis(names::kHorizontal, c.script);
        controls.poll();
        EXPECT_FLOAT_EQ(controls.axis(names::kHorizontal), c.horizontal);
        EXPECT_FLOAT_EQ(controls.axis(names::kVertical), c.vertical);
    }
}

TEST(Controls, KeyboardAxesCancelAndDevicesSwitchMidGame) {
    Controls controls;
    controls.keyboard().setKey(Key::D, true);
    controls.keyboard().setKey(Key::Left, true);
    controls.keyboard().setKey(Key::Up, true);
    controls.poll();
    // D gives +1 and Left gives −1 on the same axis, which sum to zero; Up is alone on the other.
    EXPECT_EQ(controls.axis(names::kHorizontal), 0.0f);
    EXPECT_EQ(controls.axis(names::kVertical), 1.0f);

    // Without this, Up would still be held and its 1 would pull as far as the stick's −1.
    controls.keyboard().releaseAll();
    controls.gamepad().setLeftStick({0.0f, -1.0f});
    controls.poll();
    EXPECT_EQ(controls.axis(names::kVertical), -1.0f);

    // Takes away the stick's last value too. Left at −1, it would be as far from rest as the W
    // key's 1.
    controls.gamepad().disconnect();
    controls.keyboard().setKey(Key::W, true);
    controls.poll();
    EXPECT_EQ(controls.axis(names::kVertical), 1.0f);
}

TEST(Controls, ScriptValuesHoldUntilChanged) {
    Controls controls;
    // More than an axis can give: it is read back below as 1.
    controls.script().setAxis(names::kVertical, 2.0f);
    controls.script().setKey(Key::C, true);
    // Unlike setKey(), which holds until it is changed, press() lasts for a single frame and needs
    // no release.
    controls.script().press(names::kJump);
    controls.poll();
    EXPECT_EQ(controls.axis(names::kVertical), 1.0f);
    EXPECT_TRUE(controls.keyHeld(Key::C));
    EXPECT_TRUE(controls.buttonDown(names::kJump));
    controls.poll();
    EXPECT_EQ(controls.axis(names::kVertical), 1.0f);
    EXPECT_TRUE(controls.keyHeld(Key::C));
    EXPECT_FALSE(controls.button(names::kJump));
    controls.script().setKey(Key::C, false);
    controls.poll();
    EXPECT_FALSE(controls.keyHeld(Key::C));
    // A name no device knows reads as rest instead of failing.
    EXPECT_EQ(controls.axis("Unknown"), 0.0f);
}

TEST(Controls, GamepadDeadZoneStartsTheAxisFromRest) {
    const struct {
        engine::Vec2 stick;
        engine::Vec2 axes;
    } cases[] = {
        {{0.2f, 0.0f}, {0.0f, 0.0f}},
        {{0.6f, 0.0f}, {0.5f, 0.0f}},
        {{0.0f, -1.0f}, {0.0f, -1.0f}},
        {{0.8f, 0.6f}, {0.8f, 0.6f}},
        {{1.0f, 1.0f}, {0.70710677f, 0.70710677f}},
    };
    // The dead zone works on the stick's length, not on each axis: (0.6, 0) gives (0.6 − 0.2) / (1
    // − 0.2) = 0.5, while (0.8, 0.6) has length 1 and passes unchanged. A corner push of (1, 1) is
    // longer than 1 and is brought back to the unit circle, 0.707 on each axis.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stick.x);
        Controls controls;
        controls.gamepad().setLeftStick(c.stick);
        controls.poll();
        EXPECT_NEAR(controls.axis(names::kHorizontal), c.axes.x, 1e-5f);
        EXPECT_NEAR(controls.axis(names::kVertical), c.axes.y, 1e-5f);
    }
}

// Upper and lower case are alike when a key is looked up, digits go by the bare figure, and an
// unknown name gives an empty result, not some default key.
TEST(Keys, AreFoundByName) {
    EXPECT_EQ(engine::keyFromName("C"), Key::C);
    EXPECT_EQ(engine::keyFromName("c"), Key::C);
    EXPECT_EQ(engine::keyFromName("space"), Key::Space);
    EXPECT_EQ(engine::keyFromName("7"), Key::Digit7);
    EXPECT_EQ(engine::keyFromName("Right"), Key::Right);
    EXPECT_EQ(engine::keyFromName("F13"), std::nullopt);
    EXPECT_EQ(engine::keyName(Key::LeftShift), "LeftShift");
}

} // namespace
