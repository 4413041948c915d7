#pragma once
// The engine's side of a component's life: calling its hooks in the right order, each inside the
// safety net, and keeping the flags that make the activation rules hold even when a hook switches
// its own object off again.

namespace engine {

class Component;
class Collider;
class Animator;

class Lifecycle {
public:
    // Object became active in the hierarchy, or the component was enabled on an active object.
    static void activate(Component& component);
    // Object left the hierarchy's active part, or the component was disabled.
    static void deactivate(Component& component);
    static void start(Component& component);
    static void frame(Component& component);
    static void physicsStep(Component& component);
    static void lateFrame(Component& component);
    static void destroy(Component& component);
    static void triggerEnter(Component& component, Collider& other);
    static void triggerExit(Component& component, Collider& other);
    // True when the component took the root motion (it overrides onRootMotion).
    static bool rootMotion(Component& component, Animator& animator);

    // May this component's frame, step and late hooks run now?
    static bool running(const Component& component);
};

} // namespace engine
