#pragma once
// An on-screen button of the controls: held while a pointer presses it (its object's graphic is the
// area that takes presses), so the virtual button buttonName goes down on the press.

#include "internal/ControlNames.h"
#include "internal/OnScreenControl.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace engine {

class OnScreenButton : public OnScreenControl {
public:
    static void describe(TypeBuilder<OnScreenButton>& type);

    std::string buttonName{controls::kJump};

    void pointerDown(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event) override;
};

} // namespace engine
