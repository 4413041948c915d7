#pragma once
// Base of the controls a player presses (buttons, sliders): the interactable flag, the graphic that
// shows the control's state, and the tints for the normal, pressed and not-interactable looks.
// Without a target graphic set in the scene, the graphic on the control's own object serves.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    Ref<Graphic> targetGraphic;
    Vec4 normalColor{1.0f};
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    bool pressed() const { return pressed_; }
    // Whether a player's press does anything now: interactable, enabled and on an active object.
    bool usable() const { return interactable_ && isActiveAndEnabled(); }

    void pointerDown(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event) override;

protected:
    template <class T> static void describeSelectable(TypeBuilder<T>& type);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void showState();

    bool interactable_ = true;
    bool pressed_ = false;
};

template <class T> void Selectable::describeSelectable(TypeBuilder<T>& type) {
    type.property("interactable", &Selectable::interactable, &Selectable::setInteractable);
    SE_FIELD(type, targetGraphic);
    SE_FIELD(type, normalColor);
    SE_FIELD(type, pressedColor);
    SE_FIELD(type, disabledColor);
}

} // namespace engine
