#pragma once
// The engine: scenes, objects, components, time, routines, delayed calls and the device modules,
// driven one frame at a time. One frame, in this order (pinned by a test):
//   1. input is polled (modules);
//   2. a scene load asked for in the previous frame takes effect;
//   3. onStart for components about to run their first frame;
//   4. physics steps of 0.02 s game time, as many as the game time owes: onPhysicsStep, then the
//      world step with trigger enter and exit (modules);
//   5. onFrame;
//   6. routines waiting for the next frame, for game seconds or for a condition resume, and delayed
//      calls that are due run;
//   7. animators update and hand over root motion (modules);
//   8. onLateFrame;
//   9. drawing (modules; window only);
//  10. routines waiting for the end of the frame resume;
//  11. removed objects and components go.
// Whatever escapes a hook, routine step, delayed call or handler is caught, logged with the object,
// component and operation, and the frame goes on.

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Module.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

struct EngineConfig {
    std::filesystem::path scenesDir; // holds build.json and the scene files
    std::uint64_t seed = 1;
    std::filesystem::path assetsDir{}; // holds the models; empty: "assets" beside the scenes folder
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return *scenes_; }
    Scheduler& scheduler() { return *scheduler_; }
    TypeRegistry& types() { return TypeRegistry::global(); }

    // Modules run in the order they were added.
    void addModule(std::shared_ptr<Module> module);
    template <class M> M* findModule() const {
        for (auto& m : modules_) {
            if (auto* found = dynamic_cast<M*>(m.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // Services by type (store, clock, platform, input...). A component asks with service<S>().
    template <class S> void provide(std::shared_ptr<S> service) {
        services_[std::type_index(typeid(S))] = std::shared_ptr<void>(service, service.get());
    }
    template <class S> S* findService() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    template <class S> S& service() const {
        S* s = findService<S>();
        if (!s) {
            throwMissingService(typeid(S));
        }
        return *s;
    }

    // One frame of `unscaledDelta` seconds of device time.
    void frame(float unscaledDelta);

    void destroy(SceneObject& object);
    void destroy(Component& component);

    // Tells the modules; from the next frame on, game time stands still while in the background.
    void notifyAppState(bool background);
    // Modules shut down (the store flushes); the scenes stay until the engine goes.
    void shutdown();

    // Safety net: runs `work`, and logs whatever escapes it with the component and operation.
    template <class Work> void guarded(const Component* component, std::string_view operation, Work&& work) {
        try {
            work();
        } catch (const std::exception& e) {
            reportError(component, operation, e.what());
        } catch (...) {
            reportError(component, operation, "unknown exception");
        }
    }
    void reportError(const Component* component, std::string_view operation, std::string_view what);

    // Fed by the scene objects as components come and go.
    void registerComponent(Component& component);
    // How many components were ever made: what looks components up by type can keep what it found
    // while this stays the same (removed ones read null through a Ref).
    std::uint64_t componentsMade() const { return componentsMade_; }
    void queueStart(Component& component);

private:
    friend class SceneManager;

    [[noreturn]] static void throwMissingService(const std::type_info& type);
    template <class Hook> void forEachRunning(Hook hook, std::string_view operation);
    void runStarts();
    void runPhysics();
    void removeDestroyed();
    void runRemovalHooks(SceneObject& object);
    void forgetDeadComponents();

    EngineConfig config_;
    Log log_;
    Time time_;
    Random random_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::shared_ptr<Module>> modules_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<Component*> components_; // creation order; null where removed
    std::uint64_t componentsMade_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    bool shutDown_ = false;
};

template <class S> S& Component::service() const {
    return engine().service<S>();
}

} // namespace engine
