/*
 * translate picks a helper by the event's type, and the helper appends whatever reports the event
 * gives rise to, possibly none, in the order the caller should apply them. Positions and sizes
 * depend on windowSize_ and drawableSize_, so a resize changes how later mouse and touch positions
 * are scaled. The held mouse button, the fingers, the pads and the focus flags are remembered
 * between calls, so events have to arrive in the order SDL queued them. Gamepad events first pass
 * through GamepadMerge, and report turns the differences it returns into reports.
 */
#include "internal/EventTranslator.h"

#include "internal/KeyMap.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {

namespace {

// SDL's axis values run from -32768 to 32767. Dividing by the positive end gives exactly 1 on one
// side and slightly beyond -1 on the other, which GamepadMerge clamps.
constexpr float kFullAxis = 32767.0f;

// The event carries the button as a plain byte, compared here with SDL's enum. A button outside
// the table, such as the d-pad, gives nothing, and padButton then drops the event.
std::optional<GamepadButton> padButtonFor(Uint8 button) {
    constexpr std::pair<SDL_GameControllerButton, GamepadButton> kButtons[] = {
        {SDL_CONTROLLER_BUTTON_A, GamepadButton::South},
        {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
        {SDL_CONTROLLER_BUTTON_X, GamepadButton::West},
        {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
        {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    };
    for (const auto& [sdl, ours] : kButtons) {
        if (sdl == button) {
            return ours;
        }
    }
    return std::nullopt;
}

} // namespace

// Both sizes are kept at 1 or more in each direction, here and in resize, because the density is a
// division by windowSize_.
EventTranslator::EventTranslator(Vec2 windowSize, Vec2 drawableSize)
    : windowSize_(glm::max(windowSize, Vec2(1.0f))), drawableSize_(glm::max(drawableSize, Vec2(1.0f))) {}

std::vector<WindowInput> EventTranslator::translate(const SDL_Event& event) {
    std::vector<WindowInput> out;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(event.button, out);
        break;
    case SDL_MOUSEMOTION:
        mouseMotion(event.motion, out);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        touch(event.tfinger, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(event.key, out);
        break;
    case SDL_CONTROLLERAXISMOTION:
        padAxis(event.caxis, out);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        padButton(event.cbutton, out);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // For a removal, SDL fills `which` with the joystick's instance id, the same id that axis
        // and button events carry, so it finds the pad's entry in pads_.
        report(pads_.remove(event.cdevice.which), out);
        break;
    case SDL_WINDOWEVENT:
        window(event.window, out);
        break;
    case SDL_QUIT:
        out.push_back(QuitInput{});
        break;
    default:
        break;
    }
    return out;
}

void EventTranslator::mouseButton(const SDL_MouseButtonEvent& event, std::vector<WindowInput>& out) {
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) {
        return;
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Presses and releases must alternate. A release that arrives after lifecycle has already let
    // go of the button finds mouseHeld_ false and is dropped, so pointer 0 does not go up twice.
    if (down == mouseHeld_) {
        return;
    }
    mouseHeld_ = down;
    mousePosition_ = fromWindow(event.x, event.y);
    out.push_back(
        PointerInput{down ? PointerInput::Phase::Down : PointerInput::Phase::Up, 0, mousePosition_});
}

void EventTranslator::mouseMotion(const SDL_MouseMotionEvent& event, std::vector<WindowInput>& out) {
    if (event.which == SDL_TOUCH_MOUSEID || !mouseHeld_) {
        return;
    }
    // The position is also kept because lifecycle needs a place for the release it makes up when
    // focus is lost.
    mousePosition_ = fromWindow(event.x, event.y);
    out.push_back(PointerInput{PointerInput::Phase::Move, 0, mousePosition_});
}

void EventTranslator::touch(const SDL_TouchFingerEvent& event, std::vector<WindowInput>& out) {
    // SDL gives finger positions as fractions of the window from its upper-left corner, so they
    // scale by the drawable directly, without the density. On a 1280×720 drawable, (0.25, 0.25)
    // becomes (320, 540).
    const Vec2 position(event.x * drawableSize_.x, (1.0f - event.y) * drawableSize_.y);
    if (event.type == SDL_FINGERDOWN) {
        out.push_back(PointerInput{PointerInput::Phase::Down, fingers_.press(event.fingerId), position});
        return;
    }
    // The lift both looks the number up and frees it for the next finger, while a move leaves it
    // taken. A finger that was never pressed has no number, and its event is dropped.
    const std::optional<int> pointer =
        event.type == SDL_FINGERUP ? fingers_.release(event.fingerId) : fingers_.pointerOf(event.fingerId);
    if (pointer) {
        const auto phase = event.type == SDL_FINGERUP ? PointerInput::Phase::Up : PointerInput::Phase::Move;
        out.push_back(PointerInput{phase, *pointer, position});
    }
}

void EventTranslator::key(const SDL_KeyboardEvent& event, std::vector<WindowInput>& out) {
    if (event.repeat) {
        return;
    }
    if (std::optional<Key> known = KeyMap::keyFor(event.keysym.scancode)) {
        out.push_back(KeyInput{*known, event.type == SDL_KEYDOWN});
    }
}

void EventTranslator::padAxis(const SDL_ControllerAxisEvent& event, std::vector<WindowInput>& out) {
    const float value = static_cast<float>(event.value) / kFullAxis;
    // The right stick and the triggers fall through both tests and report nothing.
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        report(pads_.setStickAxis(event.which, false, value), out);
    } else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        report(pads_.setStickAxis(event.which, true, -value), out); // SDL's y grows downward
    }
}

void EventTranslator::padButton(const SDL_ControllerButtonEvent& event, std::vector<WindowInput>& out) {
    if (std::optional<GamepadButton> button = padButtonFor(event.button)) {
        report(pads_.setButton(event.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN), out);
    }
}

// The stick goes out before the buttons, and the buttons keep the order GamepadMerge gave them:
// releases first, then presses.
void EventTranslator::report(const GamepadMerge::Changes& changes, std::vector<WindowInput>& out) {
    if (changes.stick) {
        out.push_back(StickInput{*changes.stick});
    }
    for (const auto& [button, down] : changes.buttons) {
        out.push_back(PadButtonInput{button, down});
    }
}

void EventTranslator::window(const SDL_WindowEvent& event, std::vector<WindowInput>& out) {
    switch (event.event) {
    // SDL sends this event for any change of size, and follows it with SDL_WINDOWEVENT_RESIZED
    // when the change came from outside the program. Handling one of the two keeps a resize from
    // being reported twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        resize(event.data1, event.data2, out);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        out.push_back(ExposedInput{});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Focus events change the focus flag and pass minimised_ on as it stands; the minimise and
        // restore events below do the reverse.
        lifecycle(false, minimised_, out);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        lifecycle(true, minimised_, out);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        lifecycle(focused_, true, out);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        lifecycle(focused_, false, out);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        out.push_back(QuitInput{});
        break;
    default:
        break;
    }
}

void EventTranslator::resize(int windowWidth, int windowHeight, std::vector<WindowInput>& out) {
    // The density has to be taken before windowSize_ is overwritten. With a 1280×720 window on a
    // 2560×1440 drawable it is 2, so a new window size of 1000×600 reports 2000×1200.
    const Vec2 density = drawableSize_ / windowSize_;
    windowSize_ =
        glm::max(Vec2(static_cast<float>(windowWidth), static_cast<float>(windowHeight)), Vec2(1.0f));
    drawableSize_ = glm::max(glm::round(windowSize_ * density), Vec2(1.0f));
    out.push_back(ScreenResize{static_cast<int>(drawableSize_.x), static_cast<int>(drawableSize_.y)});
}

// The state before and after is compared, so one trip to the background gives one report. Losing
// focus sends background; minimising after that sends nothing; restoring without focus still sends
// nothing; the focus coming back sends foreground. The releases go out before the state change.
void EventTranslator::lifecycle(bool focused, bool minimised, std::vector<WindowInput>& out) {
    const bool wasBackground = inBackground();
    if (focused_ && !focused) {
        out.push_back(KeysReleased{});
        if (mouseHeld_) {
            // Clearing the flag makes mouseMotion and mouseButton ignore the rest of the old drag.
            // The focus event has no position of its own, so the release uses the last known one.
            mouseHeld_ = false;
            out.push_back(PointerInput{PointerInput::Phase::Up, 0, mousePosition_});
        }
    }
    focused_ = focused;
    minimised_ = minimised;
    if (inBackground() != wasBackground) {
        out.push_back(AppStateInput{inBackground()});
    }
}

// Window units with y down become drawable pixels with y up. At density 1 and a height of 720, the
// upper-left pixel (0, 0) becomes (0.5, 719.5) and the bottom row, y 719, becomes 0.5.
Vec2 EventTranslator::fromWindow(int x, int y) const {
    const Vec2 density = drawableSize_ / windowSize_;
    // The centre of the pixel under the pointer, counted from the bottom.
    return Vec2((static_cast<float>(x) + 0.5f) * density.x,
                drawableSize_.y - (static_cast<float>(y) + 0.5f) * density.y);
}

} // namespace engine
