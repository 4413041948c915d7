/*
 * Keeps the set of keys that are down and derives the virtual axes and buttons from it after each
 * change. The raw key and the derived values go to the same source.
 */
#include "platform/input/KeyboardDevice.h"

#include "internal/ControlNames.h"

#include <array>
#include <string_view>

namespace engine {

namespace {

struct AxisKeys {
    std::string_view axis;
    Key negative;
    Key positive;
};

struct ButtonKey {
    std::string_view button;
    Key key;
};

constexpr std::array<AxisKeys, 4> kAxisKeys = {{{controls::kHorizontal, Key::A, Key::D},
                                                {controls::kHorizontal, Key::Left, Key::Right},
                                                {controls::kVertical, Key::S, Key::W},
                                                {controls::kVertical, Key::Down, Key::Up}}};
constexpr std::array<ButtonKey, 1> kButtonKeys = {{{controls::kJump, Key::Space}}};
// updateBindings sets just the axes listed here, so a new axis in kAxisKeys needs an entry too.
constexpr std::array<std::string_view, 2> kAxes = {controls::kHorizontal, controls::kVertical};

} // namespace

// down_ has to change first, because updateBindings reads it.
void KeyboardDevice::setKey(Key key, bool down) {
    if (down) {
        down_.insert(key);
    } else {
        down_.erase(key);
    }
    source_.setKey(key, down);
    updateBindings();
}

void KeyboardDevice::releaseAll() {
    down_.clear();
    source_.releaseAll();
}

void KeyboardDevice::updateBindings() {
    for (std::string_view axis : kAxes) {
        bool negative = false;
        bool positive = false;
        for (const AxisKeys& keys : kAxisKeys) {
            if (keys.axis == axis) {
                negative = negative || isDown(keys.negative);
                positive = positive || isDown(keys.positive);
            }
        }
        // Flags rather than a sum keep the range: A and Left together give -1, not -2, and A with
        // Right gives 0.
        source_.setAxis(axis, static_cast<float>(positive) - static_cast<float>(negative));
    }
    for (const ButtonKey& binding : kButtonKeys) {
        // Repeating an unchanged state is harmless, since the latch reacts only to a change from
        // up to down.
        source_.setButton(binding.button, isDown(binding.key));
    }
}

} // namespace engine
