/*
 * Turns stick and button reports into virtual axes and a virtual button on its own source.
 */
#include "platform/input/GamepadDevice.h"

#include "internal/ControlNames.h"

#include <algorithm>

namespace engine {

void GamepadDevice::setLeftStick(Vec2 deflection) {
    const float length = glm::length(deflection);
    Vec2 axes(0.0f);
    if (length > kDeadZone) {
        // A length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5; a corner beyond length 1 is capped at 1.
        axes = deflection / length * std::min(1.0f, (length - kDeadZone) / (1.0f - kDeadZone));
    }
    source_.setAxis(controls::kHorizontal, axes.x);
    source_.setAxis(controls::kVertical, axes.y);
}

void GamepadDevice::setButton(GamepadButton button, bool down) {
    if (button == GamepadButton::South) {
        source_.setButton(controls::kJump, down);
    }
}

} // namespace engine
