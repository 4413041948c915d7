/*
 * Runs the frame: advances the clocks, then takes modules, scene loads, components and the
 * scheduler through their steps in a fixed order. Objects own their components; the lists here
 * hold plain pointers or Refs to them. Removal therefore has two stages: destroy() marks and
 * queues at once, and removeDestroyed() runs the hooks and frees the memory near the end of the
 * frame, after the passes over components_ are over.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/Lifecycle.h"

#include <algorithm>

namespace engine {

namespace {
// The engine whose log receives errors from handlers that have no component of their own (event
// listeners added in code). The most recently created engine that still lives.
Engine* g_reportingEngine = nullptr;
} // namespace

namespace detail {
void reportHandlerError(const char* what, const std::string& context) {
    if (g_reportingEngine) {
        g_reportingEngine->reportError(nullptr, context, what);
    }
}
} // namespace detail

// random_ reads the seed from config_, because the parameter has been moved from by then. The
// scheduler and scene manager receive an engine whose modules, services and queues are not yet
// constructed, so their constructors must not use those.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), scheduler_(std::make_unique<Scheduler>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)) {
    g_reportingEngine = this;
}

Engine::~Engine() {
    shutdown();
    scheduler_->clear();
    // Explicit, because members die in reverse order of declaration: left to that, modules and
    // services would be gone before the scenes' components.
    scenes_.reset();
    // An older engine going away must not unregister a newer one.
    if (g_reportingEngine == this) {
        g_reportingEngine = nullptr;
    }
}

void Engine::addModule(std::shared_ptr<Module> module) {
    modules_.push_back(std::move(module));
}

void Engine::throwMissingService(const std::type_info& type) {
    throw MissingReferenceError("the engine has no " + demangle(type.name()) + " service");
}

void Engine::reportError(const Component* component, std::string_view operation, std::string_view what) {
    std::string text;
    if (component && component->attached()) {
        text = component->typeName() + "." + std::string(operation) + " on \"" + component->object().path() +
               "\": " + std::string(what);
    } else {
        text = std::string(operation) + ": " + std::string(what);
    }
    log_.error(text);
}

void Engine::registerComponent(Component& component) {
    components_.push_back(&component);
    ++componentsMade_;
}

void Engine::queueStart(Component& component) {
    // The flag keeps a component from standing in the queue twice.
    if (!component.startQueued_) {
        component.startQueued_ = true;
        startQueue_.emplace_back(&component);
    }
}

template <class Hook> void Engine::forEachRunning(Hook hook, std::string_view) {
    // Components added during the pass wait for the next frame; removed ones read null.
    const std::size_t count = components_.size();
    // Indexed, because a hook that creates a component can make the vector reallocate, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->alive()) {
            hook(*c);
        }
    }
}

void Engine::frame(float unscaledDelta) {
    if (unscaledDelta < 0.0f) {
        unscaledDelta = 0.0f;
    }
    time_.unscaledDeltaTime_ = unscaledDelta;
    // The cap applies before the scale, so a scale above 1 can still give a step longer than
    // kMaximumDeltaTime. unscaledTime_ below takes the whole delta, even in the background.
    time_.deltaTime_ =
        time_.inBackground_ ? 0.0f : std::min(unscaledDelta, Time::kMaximumDeltaTime) * time_.timeScale_;
    time_.unscaledTime_ += unscaledDelta;
    time_.time_ += time_.deltaTime_;
    ++time_.frameCount_;

    for (auto& m : modules_) { // 1
        // Each module has its own guard, so one that throws does not keep the rest from their
        // turn.
        guarded(nullptr, "input", [&] { m->pollInput(*this); });
    }
    scenes_->applyPendingLoad();                                          // 2
    runStarts();                                                          // 3
    runPhysics();                                                         // 4
    forEachRunning([](Component& c) { Lifecycle::frame(c); }, "onFrame"); // 5
    scheduler_->runFrameWaits();                                          // 6
    for (auto& m : modules_) {                                            // 7
        guarded(nullptr, "animation", [&] { m->animate(*this, time_.deltaTime_); });
    }
    forEachRunning([](Component& c) { Lifecycle::lateFrame(c); }, "onLateFrame"); // 8
    for (auto& m : modules_) {                                                    // 9
        guarded(nullptr, "draw", [&] { m->draw(*this); });
    }
    scheduler_->runEndOfFrame(); // 10
    removeDestroyed();           // 11
    for (auto& m : modules_) {
        guarded(nullptr, "frame end", [&] { m->frameEnd(*this); });
    }
}

void Engine::runStarts() {
    // onStart may queue further components (it can switch others on); they start in this pass too.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (c) {
            // Cleared before the hook, so that a component queued again during its own onStart
            // gets a new entry.
            c->startQueued_ = false;
            Lifecycle::start(*c);
        }
    }
    startQueue_.clear();
}

void Engine::runPhysics() {
    time_.physicsOwed_ += time_.deltaTime_;
    // The small tolerance keeps rounding from putting off a step that is due. With steps of 0.02,
    // owing 0.05 runs two and carries about 0.01 into the next frame.
    while (time_.physicsOwed_ >= Time::kFixedDeltaTime - 1e-7) {
        time_.physicsOwed_ -= Time::kFixedDeltaTime;
        time_.fixedTime_ += Time::kFixedDeltaTime;
        time_.inPhysicsStep_ = true;
        forEachRunning([](Component& c) { Lifecycle::physicsStep(c); }, "onPhysicsStep");
        for (auto& m : modules_) {
            guarded(nullptr, "physics", [&] { m->stepWorld(*this, Time::kFixedDeltaTime); });
        }
        time_.inPhysicsStep_ = false;
    }
}

void Engine::destroy(SceneObject& object) {
    // Something already removed is not queued a second time.
    if (!object.alive()) {
        return;
    }
    // Routines and delayed calls of everything below stop now; the objects go at the end of the frame.
    std::function<void(SceneObject&)> stopAll = [&](SceneObject& o) {
        scheduler_->stopAllOnObject(o);
        for (auto& child : o.children()) {
            stopAll(*child);
        }
    };
    stopAll(object);
    object.markRemovedRecursive();
    destroyQueue_.push_back(&object);
}

void Engine::destroy(Component& component) {
    if (!component.alive()) {
        return;
    }
    scheduler_->stopAllOf(component);
    component.markRemoved();
    componentDestroyQueue_.push_back(&component);
}

void Engine::runRemovalHooks(SceneObject& object) {
    // Components of an object that never went live get no removal hook, but its children are still
    // visited.
    if (object.live_) {
        for (auto& c : object.components_) {
            Lifecycle::destroy(*c);
        }
    }
    for (auto& child : object.children()) {
        runRemovalHooks(*child);
    }
}

void Engine::forgetDeadComponents() {
    std::erase_if(components_, [](Component* c) { return !c->alive(); });
    std::erase_if(startQueue_, [](const Ref<Component>& c) { return !c; });
}

void Engine::removeDestroyed() {
    // Removal hooks may remove more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Takes the whole batch out first: whatever a hook removes lands in the emptied queues and
        // waits for the next round, leaving these loops undisturbed. All hooks of a batch run
        // before any of its memory is freed.
        auto components = std::exchange(componentDestroyQueue_, {});
        auto objects = std::exchange(destroyQueue_, {});
        for (Component* c : components) {
            Lifecycle::destroy(*c);
        }
        for (SceneObject* object : objects) {
            runRemovalHooks(*object);
        }
        // Drop our pointers before the memory goes.
        forgetDeadComponents();
        // Erasing the owning pointer frees the component. This comes before the objects are
        // detached, because c->object() must still exist.
        for (Component* c : components) {
            std::erase_if(c->object().components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // In queue order, so a child removed before its parent is freed before the parent.
        for (SceneObject* object : objects) {
            object->detach();
        }
    }
}

void Engine::notifyAppState(bool background) {
    time_.inBackground_ = background;
    for (auto& m : modules_) {
        guarded(nullptr, "app state", [&] { m->appStateChanged(*this, background); });
    }
}

void Engine::shutdown() {
    if (shutDown_) {
        return;
    }
    // Set before the modules run, so a nested call, or the destructor after an explicit shutdown,
    // does nothing more.
    shutDown_ = true;
    for (auto& m : modules_) {
        guarded(nullptr, "shutdown", [&] { m->shutdown(*this); });
    }
}

} // namespace engine
