#pragma once
// What one device reports to the controls: virtual axes (held within -1..1 and kept until changed),
// virtual buttons and keys (held or not). A button or key that goes down is also latched until the
// controls next read the devices, so a press that starts and ends between two frames is still seen
// in the next one. QA scripts drive one of these directly (Controls::script()).

#include "platform/input/Key.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class InputSource {
public:
    void setAxis(std::string_view name, float value);
    void setButton(std::string_view name, bool held);
    // Down and up again at once: a tap that reads as down in the next frame.
    void press(std::string_view name);
    void setKey(Key key, bool held);
    // The device went away: axes at rest, nothing held.
    void releaseAll();

private:
    friend class Controls;

    struct Latch {
        bool held = false;
        bool wentDown = false; // since the controls last read this source
        void set(bool down) {
            wentDown = wentDown || (down && !held);
            held = down;
        }
    };

    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, Latch, std::less<>> buttons_;
    std::map<Key, Latch> keys_;
};

} // namespace engine
