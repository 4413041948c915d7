#pragma once
// The controls package: what the game reads of the player's input, by virtual name. Several devices
// feed it at once: the keyboard, a gamepad, the on-screen joystick and buttons, and QA scripts.
//
// The values of a frame are read from every device once, at step 1 (ControlsModule), and stay the
// same for the whole frame:
// - axis(name) in -1..1: of all devices, the one deflected furthest wins (the first of equal ones),
//   so a player can switch from keys to the stick mid-game, or use both, without any setting;
// - buttonDown(name): the button went down on some device since the previous frame was read; a press
//   that started and ended in between still counts, in exactly one frame;
// - button(name): held on some device (a press that already ended counts for that one frame too);
// - keyHeld(key): likewise for keys.
// Unknown names read as 0 and false.

#include "platform/input/GamepadDevice.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/input/KeyboardDevice.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Controls {
public:
    float axis(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool button(std::string_view name) const;
    bool keyHeld(Key key) const;

    KeyboardDevice& keyboard() { return keyboard_; }
    GamepadDevice& gamepad() { return gamepad_; }
    // The QA script's device: "axis NAME VALUE" is setAxis, "press NAME" is press, "key K down|up"
    // is setKey.
    InputSource& script() { return script_; }

    // On-screen controls bring a source of their own while they are enabled. The controls hold it
    // weakly: one that goes away without detaching simply stops counting.
    void attach(const std::shared_ptr<InputSource>& source);
    void detach(const InputSource& source);

    // Reads every device for the frame that begins.
    void poll();

private:
    std::vector<InputSource*> sources();
    void read(InputSource& source);

    KeyboardDevice keyboard_;
    GamepadDevice gamepad_;
    InputSource script_;
    std::vector<std::weak_ptr<InputSource>> attached_;

    std::map<std::string, float, std::less<>> axes_;
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> down_;
    std::set<Key> keysHeld_;
};

} // namespace engine
