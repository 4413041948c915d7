#pragma once
// Device services that take part in the frame (physics, animation, audio, input, the store's flush)
// plug into the engine as modules; the engine calls them at their places in the frame order.

namespace engine {

class Engine;

class Module {
public:
    virtual ~Module() = default;

    virtual void pollInput(Engine&) {}               // 1
    virtual void stepWorld(Engine&, float /*dt*/) {} // 4, after onPhysicsStep: world step, triggers
    virtual void animate(Engine&, float /*dt*/) {}   // 7
    virtual void draw(Engine&) {}                    // 9
    virtual void frameEnd(Engine&) {}                // after 11
    virtual void beforeSceneChange(Engine&) {}       // 2, before the old scene goes
    virtual void appStateChanged(Engine&, bool /*background*/) {}
    virtual void shutdown(Engine&) {}
};

} // namespace engine
