#include "characters/CharactersTypes.h"

#include "characters/ThirdPersonCharacter.h"

void CharactersTypes::registerAll() {
    engine::TypeRegistry::global().add<ThirdPersonCharacter>();
}
