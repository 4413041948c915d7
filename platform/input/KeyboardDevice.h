#pragma once
// The keyboard as a controls device: WASD and the arrow keys give the axes "Horizontal" and
// "Vertical" (-1, 0 or 1; opposite keys together cancel), Space gives the button "Jump", and every
// key is also reported as itself (the crouch key C is read as a held key). The window reports keys
// with setKey as they go down and up.

#include "platform/input/InputSource.h"
#include "platform/input/Key.h"

#include <set>

namespace engine {

class KeyboardDevice {
public:
    void setKey(Key key, bool down);
    // Every key up, as when the window loses the keyboard.
    void releaseAll();

    InputSource& source() { return source_; }

private:
    bool isDown(Key key) const { return down_.count(key) != 0; }
    void updateBindings();

    std::set<Key> down_;
    InputSource source_;
};

} // namespace engine
