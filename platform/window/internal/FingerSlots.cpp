/*
 * A map from finger ids to pointer numbers holds the fingers now down: press adds an entry,
 * release removes it.
 */
#include "internal/FingerSlots.h"

#include <set>

namespace engine {

int FingerSlots::press(std::int64_t finger) {
    if (std::optional<int> known = pointerOf(finger)) {
        return *known;
    }
    std::set<int> taken;
    for (const auto& [id, pointer] : pointers_) {
        taken.insert(pointer);
    }
    // Gaps are filled first: with 1 and 3 taken the next finger gets 2, and with none taken it
    // gets 1.
    int pointer = kFirstPointer;
    while (taken.count(pointer)) {
        ++pointer;
    }
    pointers_[finger] = pointer;
    return pointer;
}

std::optional<int> FingerSlots::pointerOf(std::int64_t finger) const {
    auto found = pointers_.find(finger);
    return found == pointers_.end() ? std::nullopt : std::optional<int>(found->second);
}

std::optional<int> FingerSlots::release(std::int64_t finger) {
    std::optional<int> pointer = pointerOf(finger);
    pointers_.erase(finger);
    return pointer;
}

} // namespace engine
