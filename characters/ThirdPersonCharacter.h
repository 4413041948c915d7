#pragma once
// Santa on foot. The level chosen in the menu is class-wide: it outlives the scene load that takes
// the player from the menu to the level, where Santa reads it to find his start.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <cstdint>

class level1;

class ThirdPersonCharacter : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ThirdPersonCharacter>& type);

    // The goal of the level now on; refreshed by Value().
    engine::Ref<level1> Level1;

    // Zero-based level chosen in the menu; 0 at application start.
    static std::int32_t Level_Number;

    // Looks up the goal of the level now on (its goal calls this when the level starts).
    void Value();

    // Back to application start (tests).
    static void resetClassValues();
};
