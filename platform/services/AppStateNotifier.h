#pragma once
// Tells subscribers, and then the engine (Engine::notifyAppState: its modules, and game time), when
// the application goes to the background and when it comes back. The runner calls notify() from the
// window's lifecycle events; an ad network calls cover() while a full-screen ad of its own lies over
// the app, as a phone puts the game behind the ad's screen. The app is in the background while
// either holds. A report that changes nothing is ignored, so each subscriber hears every change
// exactly once.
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
    void cover(bool covered);
    bool inBackground() const { return away_ || covered_; }

private:
    struct Subscriber {
        int id;
        Handler handler;
        Ref<Component> owner;
        bool owned;
    };

    int add(Subscriber subscriber);
    void tell(bool background);

    Engine& engine_;
    std::vector<Subscriber> subscribers_;
    int nextId_ = 1;
    bool away_ = false;
    bool covered_ = false;
};

} // namespace engine
