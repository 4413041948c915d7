#pragma once
// What the window reports, in the engine's terms: pointer positions in pixels from the lower-left
// corner (y up), keys by the engine's names, the gamepads merged into one stick and one set of
// buttons, the screen's size in pixels, and the app's lifecycle.

#include "platform/engine/Math.h"
#include "platform/input/GamepadDevice.h"
#include "platform/input/Key.h"

#include <variant>

namespace engine {

struct PointerInput {
    enum class Phase { Down, Move, Up };
    Phase phase;
    int pointer; // 0 the mouse, 1 and up the fingers (UiModule's numbering)
    Vec2 position;
    friend bool operator==(const PointerInput&, const PointerInput&) = default;
};

struct KeyInput {
    Key key;
    bool down;
    friend bool operator==(const KeyInput&, const KeyInput&) = default;
};

// The keyboard went elsewhere: no key is held any more.
struct KeysReleased {
    friend bool operator==(const KeysReleased&, const KeysReleased&) = default;
};

struct StickInput {
    Vec2 deflection; // x right, y up, each -1..1
    friend bool operator==(const StickInput&, const StickInput&) = default;
};

struct PadButtonInput {
    GamepadButton button;
    bool down;
    friend bool operator==(const PadButtonInput&, const PadButtonInput&) = default;
};

struct ScreenResize {
    int width;
    int height;
    friend bool operator==(const ScreenResize&, const ScreenResize&) = default;
};

// The app went to the background (the window lost focus or was minimised) or came back.
struct AppStateInput {
    bool background;
    friend bool operator==(const AppStateInput&, const AppStateInput&) = default;
};

// Part of the window was uncovered and needs its picture again.
struct ExposedInput {
    friend bool operator==(const ExposedInput&, const ExposedInput&) = default;
};

// The player closed the window.
struct QuitInput {
    friend bool operator==(const QuitInput&, const QuitInput&) = default;
};

using WindowInput = std::variant<PointerInput, KeyInput, KeysReleased, StickInput, PadButtonInput,
                                 ScreenResize, AppStateInput, ExposedInput, QuitInput>;

} // namespace engine
