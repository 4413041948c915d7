#pragma once
// The engine's key for a key on the keyboard, by its place (SDL scancode), so WASD stays under the
// left hand on any layout.

#include "platform/input/Key.h"

#include <SDL2/SDL_scancode.h>

#include <optional>

namespace engine {

class KeyMap {
public:
    // Nothing for a key the engine does not know.
    static std::optional<Key> keyFor(SDL_Scancode scancode);
};

} // namespace engine
