/*
 * Converts between keys and their names through one table indexed by the enum's value.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// The names must follow the order of Key: Digit0 has the value 26 and finds "0" at index 26. The
// size comes from Key::Right, so that has to stay the last key.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Right) + 1> kNames = {
    "A",         "B",         "C",          "D",           "E",
    "F",         "G",         "H",          "I",           "J",
    "K",         "L",         "M",          "N",           "O",
    "P",         "Q",         "R",          "S",           "T",
    "U",         "V",         "W",          "X",           "Y",
    "Z",         "0",         "1",          "2",           "3",
    "4",         "5",         "6",          "7",           "8",
    "9",         "Space",     "Enter",      "Escape",      "Tab",
    "Backspace", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",  "Up",         "Down",        "Left",
    "Right"};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char may hold, hence the
        // casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string_view keyName(Key key) {
    // at() throws std::out_of_range for a value outside the enum instead of reading past the
    // table.
    return kNames.at(static_cast<std::size_t>(key));
}

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (sameIgnoringCase(kNames[i], name)) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine
