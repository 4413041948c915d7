/*
 * Hands seven component types to the global type registry in a single static call, so a component
 * type added beside them needs its own add line here to be registered the same way.
 */
#include "characters/CharactersTypes.h"

#include "characters/ThirdPersonCharacter.h"
#include "internal/Footsteps.h"
#include "internal/GoalMarker.h"
#include "internal/ShownWhileCarrying.h"
#include "internal/ThirdPersonUserControl.h"
#include "internal/centaCartCharacter.h"
#include "internal/centaCartController.h"

void CharactersTypes::registerAll() {
    auto& types = engine::TypeRegistry::global();
    types.add<ThirdPersonCharacter>();
    types.add<ThirdPersonUserControl>();
    types.add<centaCartCharacter>();
    types.add<centaCartController>();
    types.add<GoalMarker>();
    types.add<ShownWhileCarrying>();
    types.add<Footsteps>();
}
