#pragma once
// Several gamepads play as one: the stick of the pad deflected furthest counts (the lowest pad id of
// equal ones), and a button is held while any pad holds it. Each report returns what changed in the
// merged pad, so only changes reach the controls; unplugging a pad lets go of whatever it held.

#include "platform/engine/Math.h"
#include "platform/input/GamepadDevice.h"

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace engine {

class GamepadMerge {
public:
    struct Changes {
        std::optional<Vec2> stick;
        std::vector<std::pair<GamepadButton, bool>> buttons; // button, now held
    };

    // One axis of a pad's left stick: x right, y up, -1..1.
    Changes setStickAxis(int pad, bool vertical, float value);
    Changes setButton(int pad, GamepadButton button, bool down);
    Changes remove(int pad);

private:
    struct Pad {
        Vec2 stick{0.0f};
        std::set<GamepadButton> held;
    };

    Vec2 mergedStick() const;
    std::set<GamepadButton> mergedButtons() const;
    Changes changesSinceLast();

    std::map<int, Pad> pads_;
    Vec2 stick_{0.0f};
    std::set<GamepadButton> held_;
};

} // namespace engine
