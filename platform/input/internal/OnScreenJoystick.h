#pragma once
// The on-screen joystick. A press on it (its object's graphic is the area that takes presses) and
// the drags that follow set two virtual axes from where the pointer is, measured from the centre of
// the joystick's rectangle: a pointer movementRange away (in the joystick's own units, canvas units
// when it is not scaled) is full deflection, further is held to the unit circle. Its size on screen
// is its rect transform's. Releasing, or switching it off, puts both axes back to 0.
//
// The knob, when set, is moved to show the deflection: its anchored position becomes the deflection
// times movementRange, so it should be anchored at the joystick's centre.

#include "internal/ControlNames.h"
#include "internal/OnScreenControl.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace engine {

class OnScreenJoystick : public OnScreenControl {
public:
    static void describe(TypeBuilder<OnScreenJoystick>& type);

    float movementRange = 50.0f;
    std::string horizontalAxis{controls::kHorizontal};
    std::string verticalAxis{controls::kVertical};
    Ref<RectTransform> knob;

    // The deflection now: x right, y up, length at most 1.
    Vec2 deflection() const { return deflection_; }

    void pointerDown(const PointerEvent& event) override;
    void pointerDrag(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event) override;

protected:
    void onDisable() override;

private:
    void follow(const PointerEvent& event);
    void show(Vec2 deflection);

    Vec2 deflection_{0.0f};
};

} // namespace engine
