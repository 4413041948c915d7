#pragma once
// Gives each finger on the screen a small pointer number for as long as it touches: the lowest number
// free when it comes down, so two fingers are 1 and 2 however large the device's finger ids are.

#include <cstdint>
#include <map>
#include <optional>

namespace engine {

class FingerSlots {
public:
    static constexpr int kFirstPointer = 1; // 0 is the mouse

    // The finger's pointer; a finger already down keeps its own.
    int press(std::int64_t finger);
    // Nothing for a finger that is not down.
    std::optional<int> pointerOf(std::int64_t finger) const;
    // The pointer it had, now free again; nothing for a finger that is not down.
    std::optional<int> release(std::int64_t finger);

private:
    std::map<std::int64_t, int> pointers_;
};

} // namespace engine
