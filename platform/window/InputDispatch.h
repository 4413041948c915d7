#pragma once
// Hands the window's reports to the engine's services: pointers to the UiModule, keys and the pad to
// the Controls, sizes to the Screen, lifecycle changes to the AppStateNotifier and the engine's
// modules, and closing to the Application's quit. Exposures concern only the window loop.

#include "platform/window/WindowInput.h"

namespace engine {

class Engine;

class InputDispatch {
public:
    static void apply(Engine& engine, const WindowInput& input);
};

} // namespace engine
