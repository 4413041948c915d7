#pragma once
// What a component implements, beside Component, to take pointer presses (mouse or touch) from the
// user-interface module. A press goes to the first handler found on the pointed graphic's object or
// above it; that handler then receives the drags and the release of the same pointer, wherever they
// happen, as long as it stays active and enabled. A handler that goes inactive during a press is
// expected to let go of it in onDisable; it is not called again for that press.

#include "platform/ui/Ray.h"

namespace engine {

struct PointerEvent {
    int pointer = 0;              // 0 for the mouse, from 1 for touches
    Vec2 screenPosition{0};       // pixels from the lower-left corner of the screen
    Ray ray;                      // from the pointer into the canvas the press began on
    bool overPressTarget = false; // release: over the handler the press began on
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void pointerDown(const PointerEvent& /*event*/) {}
    virtual void pointerDrag(const PointerEvent& /*event*/) {}
    virtual void pointerUp(const PointerEvent& /*event*/) {}
};

} // namespace engine
