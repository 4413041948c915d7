/*
 * Drives the on-screen joystick and jump button with pointer events and reads the outcome as axes
 * and buttons of Controls, just as a game would. A pointer call reaches a component through the
 * user interface, the component sets its value, and frame() makes it visible to the queries. The
 * pointer's number tells fingers apart, so each move or release must use the number that went
 * down.
 */
#include "internal/ControlNames.h"
#include "internal/OnScreenButton.h"
#include "internal/OnScreenJoystick.h"
#include "platform/input/Controls.h"
#include "platform/input/ControlsModule.h"
#include "platform/input/InputTypes.h"
#include "tests/platform/ui/UiFixture.h"

using namespace uitest;
namespace names = engine::controls;

namespace {

// A joystick 200 wide centred at (200, 200) with a movement range of 50, and a jump button at
// (1100, 200), on a game screen whose controls the user-interface module feeds.
class OnScreenControlsTest : public UiTest {
protected:
    OnScreenControlsTest() {
        engine::registerInputTypes();
        // The engine, the module and the test share this one object, so the test can read what the
        // components feed in.
        engine.provide(controls);
        engine.addModule(std::make_shared<engine::ControlsModule>(controls));
        engine::Canvas& root = canvas();
        // The last pair is an offset from the middle of the screen: 640 − 440 = 200 and 360 − 160
        // = 200, the point that centre names. The jump button's 640 + 460 = 1100 works likewise.
        engine::SceneObject& pad = element("Joystick", &root.object(), {200, 200}, {-440, -160});
        pad.addComponent<engine::Image>();
        knob = &rect(element("Knob", &pad, {60, 60}));
        // The knob lies on top of the joystick; were it a target, it would catch the presses meant
        // for the joystick beneath.
        knob->object().addComponent<engine::Image>().raycastTarget = false;
        joystick = &pad.addComponent<engine::OnScreenJoystick>();
        joystick->knob = knob;
        engine::SceneObject& jump = element("Jump", &root.object(), {120, 120}, {460, -160});
        jump.addComponent<engine::Image>();
        jump.addComponent<engine::OnScreenButton>();
    }

    float horizontal() const { return controls->axis(names::kHorizontal); }
    float vertical() const { return controls->axis(names::kVertical); }

    std::shared_ptr<engine::Controls> controls = std::make_shared<engine::Controls>();
    engine::OnScreenJoystick* joystick = nullptr;
    engine::RectTransform* knob = nullptr;
    const Vec2 centre{200, 200};
    const Vec2 jumpAt{1100, 200};
};

TEST_F(OnScreenControlsTest, TheJoystickGivesTheAxesOfADrag) {
    const int finger = 1;
    // 25 of the range of 50 gives 0.5. The gamepad's dead zone plays no part here; it would make
    // this 0.375.
    ui->pointerDown(finger, centre + Vec2(25, 0));
    frame();
    EXPECT_FLOAT_EQ(horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(vertical(), 0.0f);

    ui->pointerMove(finger, centre + Vec2(0, 300)); // beyond the range, and off the joystick
    frame();
    EXPECT_FLOAT_EQ(horizontal(), 0.0f);
    EXPECT_FLOAT_EQ(vertical(), 1.0f);
    // The knob stops at the range of 50 although the finger is 300 away.
    expectNear(knob->anchoredPosition(), {0, 50});

    // This offset has length 50, just on the edge of the range, so each part is simply divided by
    // 50.
    ui->pointerMove(finger, centre + Vec2(-30, -40));
    frame();
    EXPECT_FLOAT_EQ(horizontal(), -0.6f);
    EXPECT_FLOAT_EQ(vertical(), -0.8f);

    ui->pointerUp(finger, centre + Vec2(-30, -40));
    frame();
    EXPECT_EQ(horizontal(), 0.0f);
    EXPECT_EQ(vertical(), 0.0f);
    expectNear(knob->anchoredPosition(), {0, 0});
}

TEST_F(OnScreenControlsTest, KeyboardAndJoystickAtOnce) {
    controls->keyboard().setKey(engine::Key::W, true);
    ui->pointerDown(1, centre + Vec2(-50, -10)); // full push left, slightly back: held to the unit circle
    frame();
    // The push is 50.99 long, beyond the range, so it is divided by its own length: −50 / 50.99 =
    // −0.98058 and −10 / 50.99 = −0.19612.
    EXPECT_NEAR(horizontal(), -0.98058f, 1e-4f);
    EXPECT_FLOAT_EQ(vertical(), 1.0f); // the key beats the joystick's slight pull back

    controls->keyboard().setKey(engine::Key::W, false);
    frame();
    EXPECT_NEAR(vertical(), -0.19612f, 1e-4f);
}

TEST_F(OnScreenControlsTest, TheJumpButtonIsDownInTheFrameItIsTapped) {
    ui->pointerDown(1, centre); // a finger on the joystick meanwhile
    // The second finger has its own number, so the joystick's drag goes on beside it.
    tap(jumpAt, 2);
    EXPECT_TRUE(controls->buttonDown(names::kJump));
    frame();
    EXPECT_FALSE(controls->buttonDown(names::kJump));

    ui->pointerDown(2, jumpAt);
    frame();
    // The second frame shows that the button is held and not merely newly pressed.
    frame();
    EXPECT_TRUE(controls->button(names::kJump));
    ui->pointerUp(2, {0, 719}); // released off the button: still let go
    frame();
    EXPECT_FALSE(controls->button(names::kJump));
}

TEST_F(OnScreenControlsTest, SwitchingTheJoystickOffLetsGo) {
    ui->pointerDown(1, centre + Vec2(50, 0));
    frame();
    ASSERT_FLOAT_EQ(horizontal(), 1.0f);
    // The finger is still down here, so the joystick must let go by itself, without a pointerUp.
    joystick->object().setActive(false);
    frame();
    EXPECT_EQ(horizontal(), 0.0f);
    // Later moves of that same finger must not bring the switched-off joystick back to life.
    ui->pointerMove(1, centre + Vec2(50, 50));
    frame();
    EXPECT_EQ(horizontal(), 0.0f);
    EXPECT_EQ(vertical(), 0.0f);
}

} // namespace
