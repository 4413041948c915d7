/*
 * Turns a press released over the button into click(), which raises onClick only while usable()
 * holds.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::describe(TypeBuilder<Button>& type) {
    describeSelectable(type);
    SE_FIELD(type, onClick);
}

bool Button::click() {
    if (!usable()) {
        return false;
    }
    onClick.raise();
    return true;
}

void Button::pointerUp(const PointerEvent& event) {
    // Read before the base class handles the release, which may change it.
    const bool wasPressed = pressed();
    Selectable::pointerUp(event);
    if (wasPressed && event.overPressTarget) {
        click();
    }
}

} // namespace engine
