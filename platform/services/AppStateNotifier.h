#pragma once
// Tells subscribers when the application goes to the background and when it comes back. The runner
// calls notify() from the window's lifecycle events (and tells the engine's modules through
// Engine::notifyAppState). A report of the state already in force is ignored, so each subscriber
// hears every change exactly once.
//
// Subscribers run in the order they subscribed, each inside the engine's safety net. One subscribed
// for a component is dropped once that component is removed, and its errors are logged with it.

#include "platform/engine/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;
class Engine;

class AppStateNotifier {
public:
    using Handler = std::function<void(bool background)>;

    explicit AppStateNotifier(Engine& engine) : engine_(engine) {}

    // Returns an id for unsubscribe.
    int subscribe(Handler handler);
    int subscribe(Component& owner, Handler handler);
    void unsubscribe(int id);

    void notify(bool background);
    bool inBackground() const { return background_; }

private:
    struct Subscriber {
        int id;
        Handler handler;
        Ref<Component> owner;
        bool owned;
    };

    int add(Subscriber subscriber);

    Engine& engine_;
    std::vector<Subscriber> subscribers_;
    int nextId_ = 1;
    bool background_ = false;
};

} // namespace engine
