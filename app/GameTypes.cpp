#include "app/GameTypes.h"

#include "platform/engine/Camera.h"

namespace app {

void GameTypes::registerAll() {
    engine::TypeRegistry& types = engine::TypeRegistry::global();
    types.add<engine::Camera>();
}

} // namespace app
