#include "app/GameTypes.h"

#include "characters/ThirdPersonCharacter.h"
#include "gameplay/GameplayTypes.h"
#include "menu/SettingMenu.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/Camera.h"
#include "platform/input/InputTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/UiTypes.h"

namespace app {

void GameTypes::registerAll() {
    engine::TypeRegistry& types = engine::TypeRegistry::global();
    types.add<engine::Camera>();
    engine::registerUiTypes();
    engine::registerInputTypes();
    engine::registerPhysicsTypes();
    engine::registerAudioTypes();
    engine::registerAnimationTypes();
    GameplayTypes::registerAll();
    types.add<SettingMenu>();
    types.add<ThirdPersonCharacter>();
}

} // namespace app
