/*
 * Passes pointer presses and releases on to the virtual button named by buttonName, on the
 * control's own source.
 */
#include "internal/OnScreenButton.h"

namespace engine {

void OnScreenButton::describe(TypeBuilder<OnScreenButton>& type) {
    SE_FIELD(type, buttonName);
}

void OnScreenButton::pointerDown(const PointerEvent&) {
    source().setButton(buttonName, true);
}

void OnScreenButton::pointerUp(const PointerEvent&) {
    source().setButton(buttonName, false);
}

} // namespace engine
