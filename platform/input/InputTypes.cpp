#include "platform/input/InputTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/input/OnScreenButton.h"
#include "platform/input/OnScreenJoystick.h"

namespace engine {

void registerInputTypes() {
    TypeRegistry& types = TypeRegistry::global();
    types.add<OnScreenJoystick>();
    types.add<OnScreenButton>();
}

} // namespace engine
