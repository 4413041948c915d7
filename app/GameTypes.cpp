/*
 * Fills the process-wide type registry in one pass: four engine components are added one by one,
 * the rest through one registration function per engine module or game area. A new type in an area
 * that has such a function belongs in that function; a new area needs an include and a call here.
 */
#include "app/GameTypes.h"

#include "ads/AdsTypes.h"
#include "characters/CharactersTypes.h"
#include "gameplay/GameplayTypes.h"
#include "menu/MenuTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneLook.h"
#include "platform/input/InputTypes.h"
#include "platform/model/ModelTypes.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/UiTypes.h"

namespace app {

void GameTypes::registerAll() {
    engine::TypeRegistry& types = engine::TypeRegistry::global();
    types.add<engine::Camera>();
    types.add<engine::MeshRenderer>();
    types.add<engine::SceneLook>();
    types.add<engine::ParticleSystem>();
    engine::registerUiTypes();
    engine::registerInputTypes();
    engine::registerPhysicsTypes();
    engine::registerAudioTypes();
    engine::registerAnimationTypes();
    engine::registerModelTypes();
    GameplayTypes::registerAll();
    CharactersTypes::registerAll();
    MenuTypes::registerAll();
    AdsTypes::registerAll();
}

} // namespace app
