/*
 * Stores the latest state a device reports, creating an axis, button or key entry on first use.
 */
#include "platform/input/InputSource.h"

#include "platform/engine/Math.h"

#include <cmath>

namespace engine {

void InputSource::setAxis(std::string_view name, float value) {
    // A stored NaN would fail the comparison in Controls::read and keep other devices from winning
    // the axis.
    const float held = std::isnan(value) ? 0.0f : math::clamp(value, -1.0f, 1.0f);
    auto found = axes_.find(name);
    if (found == axes_.end()) {
        axes_.emplace(std::string(name), held);
    } else {
        found->second = held;
    }
}

void InputSource::setButton(std::string_view name, bool held) {
    auto found = buttons_.find(name);
    if (found == buttons_.end()) {
        found = buttons_.emplace(std::string(name), Latch{}).first;
    }
    found->second.set(held);
}

void InputSource::press(std::string_view name) {
    setButton(name, true);
    setButton(name, false);
}

void InputSource::setKey(Key key, bool held) {
    keys_[key].set(held);
}

// Entries stay, and a latched press survives set(false), so a press not yet read still counts
// once.
void InputSource::releaseAll() {
    for (auto& [name, value] : axes_) {
        value = 0.0f;
    }
    for (auto& [name, latch] : buttons_) {
        latch.set(false);
    }
    for (auto& [key, latch] : keys_) {
        latch.set(false);
    }
}

} // namespace engine
