/*
 * Shows a control's state as a tint on its target graphic, calling showState after each change of
 * the interactable and pressed flags.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/SceneObject.h"

namespace engine {

void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) {
        pressed_ = false;
    }
    showState();
}

void Selectable::pointerDown(const PointerEvent&) {
    pressed_ = usable();
    showState();
}

void Selectable::pointerUp(const PointerEvent&) {
    pressed_ = false;
    showState();
}

void Selectable::onCreate() {
    if (!targetGraphic) {
        targetGraphic = getComponent<Graphic>();
    }
}

void Selectable::onEnable() {
    showState();
}

void Selectable::onDisable() {
    // No release arrives for a press cut short by disabling, so it is dropped here.
    pressed_ = false;
    showState();
}

void Selectable::showState() {
    if (Graphic* graphic = targetGraphic.get()) {
        // Disabled wins over pressed.
        graphic->setTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
    }
}

} // namespace engine
