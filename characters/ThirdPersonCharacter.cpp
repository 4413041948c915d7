#include "characters/ThirdPersonCharacter.h"

#include "gameplay/Levels/level1.h"
#include "platform/engine/Engine.h"

std::int32_t ThirdPersonCharacter::Level_Number = 0;

void ThirdPersonCharacter::describe(engine::TypeBuilder<ThirdPersonCharacter>& type) {
    type.field("Level1", &ThirdPersonCharacter::Level1).op("Value", &ThirdPersonCharacter::Value);
}

void ThirdPersonCharacter::Value() {
    Level1 = scenes().findFirst<level1>();
}

void ThirdPersonCharacter::resetClassValues() {
    Level_Number = 0;
}
