#pragma once
// Keyboard keys the controls know, by their place on the keyboard (a US layout's names).

#include <optional>
#include <string_view>

namespace engine {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Up,
    Down,
    Left,
    Right,
};

// "A".."Z", "0".."9", "Space", "Enter", "Escape", "Tab", "Backspace", "LeftShift", "RightShift",
// "LeftControl", "RightControl", "LeftAlt", "RightAlt", "Up", "Down", "Left", "Right".
std::string_view keyName(Key key);
// The key of a name above, ignoring case (QA scripts write "key C down"); nothing for others.
std::optional<Key> keyFromName(std::string_view name);

} // namespace engine
