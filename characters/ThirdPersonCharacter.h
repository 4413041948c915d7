#pragma once
// Santa on foot. The level chosen in the menu is class-wide: it outlives the scene load that takes
// the player from the menu to the level, where Santa reads it to find his start.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <cstdint>

class ThirdPersonCharacter : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ThirdPersonCharacter>& type);

    // Zero-based level chosen in the menu; 0 at application start.
    static std::int32_t Level_Number;

    // Back to application start (tests).
    static void resetClassValues();
};
