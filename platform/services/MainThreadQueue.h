#pragma once
// Runs actions on the main thread at the start of the next frame: work that arrives from another
// thread (the ad simulations may deliver from one) or that must not run inside the call that asks
// for it. It is a module: the runner adds it to the engine and provides it as a service.
//
// - post() may be called from any thread at any time.
// - Posted actions run at step 1 of the next frame (pollInput), in the order they were posted, each
//   inside the engine's safety net. Step 1 comes before the scene load and every hook of the frame,
//   so an action sees the world as the previous frame left it. An action posted while the queue is
//   running waits for the frame after.
// - An action posted for a component is dropped if that component is removed before it runs, and
//   its errors are logged with that component. (From another thread, post for a component only
//   while it surely lives: the queue cannot see a removal that races with the call.)

#include "platform/engine/Module.h"
#include "platform/engine/Ref.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Component;

class MainThreadQueue : public Module {
public:
    void post(std::function<void()> action, std::string what = "main-thread action");
    void post(Component& owner, std::string operation, std::function<void()> action);
    std::size_t pending() const;

    void pollInput(Engine& engine) override;

private:
    struct Entry {
        std::function<void()> action;
        std::string what;
        Ref<Component> owner;
        bool owned = false;
    };

    mutable std::mutex mutex_;
    std::vector<Entry> queue_;
};

} // namespace engine
