/*
 * Each setter stores one pad's new state and ends in changesSinceLast, which merges all pads
 * afresh and compares the result with stick_ and held_, the merged state last returned. It then
 * updates those two, so calling it drops nothing and repeats nothing as long as the caller passes
 * on what it returns.
 */
#include "internal/GamepadMerge.h"

#include <algorithm>
#include <iterator>

namespace engine {

GamepadMerge::Changes GamepadMerge::setStickAxis(int pad, bool vertical, float value) {
    // A pad's first event creates its entry here, with the stick centred and nothing held.
    Vec2& stick = pads_[pad].stick;
    (vertical ? stick.y : stick.x) = std::clamp(value, -1.0f, 1.0f);
    return changesSinceLast();
}

GamepadMerge::Changes GamepadMerge::setButton(int pad, GamepadButton button, bool down) {
    std::set<GamepadButton>& held = pads_[pad].held;
    if (down) {
        held.insert(button);
    } else {
        held.erase(button);
    }
    return changesSinceLast();
}

GamepadMerge::Changes GamepadMerge::remove(int pad) {
    pads_.erase(pad);
    return changesSinceLast();
}

Vec2 GamepadMerge::mergedStick() const {
    Vec2 furthest(0.0f);
    for (const auto& [id, pad] : pads_) {
        if (glm::length(pad.stick) > glm::length(furthest)) {
            furthest = pad.stick;
        }
    }
    return furthest;
}

std::set<GamepadButton> GamepadMerge::mergedButtons() const {
    std::set<GamepadButton> held;
    for (const auto& [id, pad] : pads_) {
        held.insert(pad.held.begin(), pad.held.end());
    }
    return held;
}

GamepadMerge::Changes GamepadMerge::changesSinceLast() {
    Changes changes;
    const Vec2 stick = mergedStick();
    if (stick != stick_) {
        stick_ = stick;
        changes.stick = stick;
    }
    const std::set<GamepadButton> held = mergedButtons();
    std::vector<GamepadButton> released;
    // std::set keeps both ranges sorted, as set_difference requires. If South and East were held
    // and now East and North are, South is released and North pressed.
    std::set_difference(held_.begin(), held_.end(), held.begin(), held.end(), std::back_inserter(released));
    std::vector<GamepadButton> pressed;
    std::set_difference(held.begin(), held.end(), held_.begin(), held_.end(), std::back_inserter(pressed));
    for (GamepadButton button : released) {
        changes.buttons.emplace_back(button, false);
    }
    for (GamepadButton button : pressed) {
        changes.buttons.emplace_back(button, true);
    }
    held_ = held;
    return changes;
}

} // namespace engine
