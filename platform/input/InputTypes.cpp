/*
 * Adds the joystick and the button to the global type registry, so both are known by type.
 */
#include "platform/input/InputTypes.h"

#include "internal/OnScreenButton.h"
#include "internal/OnScreenJoystick.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

void registerInputTypes() {
    TypeRegistry& types = TypeRegistry::global();
    types.add<OnScreenJoystick>();
    types.add<OnScreenButton>();
}

} // namespace engine
