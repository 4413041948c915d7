#include "characters/CharactersTypes.h"

#include "characters/GoalMarker.h"
#include "characters/ShownWhileCarrying.h"
#include "characters/ThirdPersonCharacter.h"
#include "characters/ThirdPersonUserControl.h"
#include "characters/centaCartCharacter.h"
#include "characters/centaCartController.h"

void CharactersTypes::registerAll() {
    auto& types = engine::TypeRegistry::global();
    types.add<ThirdPersonCharacter>();
    types.add<ThirdPersonUserControl>();
    types.add<centaCartCharacter>();
    types.add<centaCartController>();
    types.add<GoalMarker>();
    types.add<ShownWhileCarrying>();
}
