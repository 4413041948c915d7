/*
 * Runs component hooks through the engine's guard and uses flags on the component to decide which
 * are due. Activation leads to onCreate once, a queued start and onEnable; the frame hooks wait
 * until start has run. Flags are set before their hook is called, so a hook that re-enters this
 * code does not trigger itself again.
 */
#include "platform/engine/Lifecycle.h"

#include "platform/engine/Engine.h"

namespace engine {

void Lifecycle::activate(Component& c) {
    Engine& engine = c.engine();
    if (!c.created_) {
        c.created_ = true;
        engine.guarded(&c, "onCreate", [&] { c.onCreate(); });
    }
    // onCreate may have switched the object off or disabled the component.
    if (!c.alive() || !c.isActiveAndEnabled() || c.notifiedEnabled_) {
        return;
    }
    c.notifiedEnabled_ = true;
    if (!c.started_) {
        engine.queueStart(c);
    }
    engine.guarded(&c, "onEnable", [&] { c.onEnable(); });
}

void Lifecycle::deactivate(Component& c) {
    if (!c.notifiedEnabled_) {
        return;
    }
    c.notifiedEnabled_ = false;
    c.engine().guarded(&c, "onDisable", [&] { c.onDisable(); });
}

void Lifecycle::start(Component& c) {
    // Conditions may have changed since queueing. A component that is inactive now keeps started_
    // false, so its next activation queues it again.
    if (c.started_ || !c.alive() || !c.isActiveAndEnabled()) {
        return;
    }
    c.started_ = true;
    c.engine().guarded(&c, "onStart", [&] { c.onStart(); });
}

bool Lifecycle::running(const Component& c) {
    return c.started_ && c.alive() && c.isActiveAndEnabled();
}

void Lifecycle::frame(Component& c) {
    if (running(c)) {
        c.engine().guarded(&c, "onFrame", [&] { c.onFrame(); });
    }
}

void Lifecycle::physicsStep(Component& c) {
    if (running(c)) {
        c.engine().guarded(&c, "onPhysicsStep", [&] { c.onPhysicsStep(); });
    }
}

void Lifecycle::lateFrame(Component& c) {
    if (running(c)) {
        c.engine().guarded(&c, "onLateFrame", [&] { c.onLateFrame(); });
    }
}

void Lifecycle::destroy(Component& c) {
    if (c.removalHookRan_) {
        return;
    }
    c.removalHookRan_ = true;
    // onDisable comes before onDestroy, and a component that was never created gets neither.
    deactivate(c);
    if (c.created_) {
        c.engine().guarded(&c, "onDestroy", [&] { c.onDestroy(); });
    }
}

void Lifecycle::triggerEnter(Component& c, Collider& other) {
    // Triggers need just a live component on an active object; it may be disabled or not yet
    // started.
    if (c.alive() && c.object().activeInHierarchy()) {
        c.engine().guarded(&c, "onTriggerEnter", [&] { c.onTriggerEnter(other); });
    }
}

void Lifecycle::triggerExit(Component& c, Collider& other) {
    if (c.alive() && c.object().activeInHierarchy()) {
        c.engine().guarded(&c, "onTriggerExit", [&] { c.onTriggerExit(other); });
    }
}

bool Lifecycle::rootMotion(Component& c, Animator& animator) {
    if (!running(c)) {
        return false;
    }
    // Cleared before the hook, so the answer reflects this call alone.
    c.declinedRootMotion_ = false;
    c.engine().guarded(&c, "onRootMotion", [&] { c.onRootMotion(animator); });
    return !c.declinedRootMotion_;
}

} // namespace engine
