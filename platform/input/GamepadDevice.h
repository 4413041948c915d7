#pragma once
// A gamepad as a controls device: the left stick gives the axes "Horizontal" and "Vertical" and the
// south face button the button "Jump". The stick has a round dead zone: deflections up to kDeadZone
// read as rest, and the rest of the travel is stretched to reach 1 at full deflection, so the axes
// start from 0 without a jump. The window reports the stick (x right, y up, each -1..1) and the
// buttons as they change; several pads are merged into this one device by the window.

#include "platform/engine/Math.h"
#include "platform/input/InputSource.h"

namespace engine {

enum class GamepadButton { South, East, West, North, LeftShoulder, RightShoulder, Start, Back };

class GamepadDevice {
public:
    static constexpr float kDeadZone = 0.2f;

    void setLeftStick(Vec2 deflection);
    void setButton(GamepadButton button, bool down);
    // The pad was unplugged: the stick at rest, nothing held.
    void disconnect() { source_.releaseAll(); }

    InputSource& source() { return source_; }

private:
    InputSource source_;
};

} // namespace engine
