#include "internal/OnScreenButton.h"

namespace engine {

void OnScreenButton::describe(TypeBuilder<OnScreenButton>& type) {
    type.field("buttonName", &OnScreenButton::buttonName);
}

void OnScreenButton::pointerDown(const PointerEvent&) {
    source().setButton(buttonName, true);
}

void OnScreenButton::pointerUp(const PointerEvent&) {
    source().setButton(buttonName, false);
}

} // namespace engine
