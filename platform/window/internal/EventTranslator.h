#pragma once
// Turns SDL's events into the window's reports (WindowInput):
// - The left mouse button is pointer 0: a press, moves while it is held, the release. Fingers are
//   pointers 1 and up (FingerSlots). The mouse events SDL makes up from touches are left out, so a
//   tap is one press, not two. Positions become pixels of the drawable from its lower-left corner.
// - Keys by their place on the keyboard (KeyMap); auto-repeats are left out.
// - The gamepads' left sticks and buttons, merged into one pad (GamepadMerge).
// - A new window size becomes the drawable's new size in pixels (at the same pixel density).
// - Losing focus or being minimised sends the app to the background once, regaining focus with the
//   window shown brings it back; losing focus also lets go of the keys and of a held mouse button,
//   whose releases would go to another window.
// - Closing the window quits.

#include "internal/FingerSlots.h"
#include "internal/GamepadMerge.h"
#include "platform/window/WindowInput.h"

#include <SDL2/SDL_events.h>

#include <vector>

namespace engine {

class EventTranslator {
public:
    // The window's size in its own units and the drawable's in pixels (they differ on high-density
    // screens).
    EventTranslator(Vec2 windowSize, Vec2 drawableSize);

    std::vector<WindowInput> translate(const SDL_Event& event);
    bool inBackground() const { return !focused_ || minimised_; }

private:
    void mouseButton(const SDL_MouseButtonEvent& event, std::vector<WindowInput>& out);
    void mouseMotion(const SDL_MouseMotionEvent& event, std::vector<WindowInput>& out);
    void touch(const SDL_TouchFingerEvent& event, std::vector<WindowInput>& out);
    void key(const SDL_KeyboardEvent& event, std::vector<WindowInput>& out);
    void padAxis(const SDL_ControllerAxisEvent& event, std::vector<WindowInput>& out);
    void padButton(const SDL_ControllerButtonEvent& event, std::vector<WindowInput>& out);
    void window(const SDL_WindowEvent& event, std::vector<WindowInput>& out);
    void resize(int windowWidth, int windowHeight, std::vector<WindowInput>& out);
    void lifecycle(bool focused, bool minimised, std::vector<WindowInput>& out);
    static void report(const GamepadMerge::Changes& changes, std::vector<WindowInput>& out);
    Vec2 fromWindow(int x, int y) const;

    Vec2 windowSize_;
    Vec2 drawableSize_;
    bool mouseHeld_ = false;
    Vec2 mousePosition_{0.0f};
    FingerSlots fingers_;
    GamepadMerge pads_;
    bool focused_ = true;
    bool minimised_ = false;
};

} // namespace engine
