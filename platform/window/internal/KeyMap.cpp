/*
 * Letters and digits are converted by their distance from the first of their run, and the
 * remaining keys are searched for in a table; a scancode found in neither gives nothing.
 */
#include "internal/KeyMap.h"

#include <utility>

namespace engine {

namespace {

// Two scancodes may share a key, as the main and keypad Enter do here.
constexpr std::pair<SDL_Scancode, Key> kNamedKeys[] = {
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
};

} // namespace

std::optional<Key> KeyMap::keyFor(SDL_Scancode scancode) {
    // Letters and digits lie in order in both lists; SDL puts 0 after 9.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // This relies on Key listing its letters without gaps in alphabetical order: D is 3 past A
        // in SDL, so it becomes Key::A + 3. The digits below rely on the same for Digit1 to
        // Digit9.
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    if (scancode == SDL_SCANCODE_0) {
        return Key::Digit0;
    }
    for (const auto& [code, key] : kNamedKeys) {
        if (code == scancode) {
            return key;
        }
    }
    return std::nullopt;
}

} // namespace engine
