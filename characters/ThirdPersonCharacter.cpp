#include "characters/ThirdPersonCharacter.h"

std::int32_t ThirdPersonCharacter::Level_Number = 0;

void ThirdPersonCharacter::describe(engine::TypeBuilder<ThirdPersonCharacter>&) {}

void ThirdPersonCharacter::resetClassValues() {
    Level_Number = 0;
}
