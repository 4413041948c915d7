#pragma once
// The device services that take part in every frame, in frame order: actions queued for the main
// thread, pointer input and the controls, physics, animation, then sound. The headless runner, the window and
// the tests of game code all start the engine with the same set.

namespace engine {
class Engine;
}

namespace app {

class DeviceModules {
public:
    enum class Sound { Silent, Speakers };

    // Call before the first scene loads: components sign in with their modules when enabled.
    static void add(engine::Engine& engine, Sound sound);
};

} // namespace app
