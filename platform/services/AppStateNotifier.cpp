/*
 * Combines two reasons for being in the background and passes on only changes of the combined
 * state. notify() and cover() each set their own flag and compare inBackground() before and after;
 * tell() then calls the subscribers in order and the engine last.
 */
#include "platform/services/AppStateNotifier.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace engine {

int AppStateNotifier::subscribe(Handler handler) {
    return add(Subscriber{0, std::move(handler), nullptr, false});
}

int AppStateNotifier::subscribe(Component& owner, Handler handler) {
    return add(Subscriber{0, std::move(handler), &owner, true});
}

int AppStateNotifier::add(Subscriber subscriber) {
    subscriber.id = nextId_++;
    subscribers_.push_back(std::move(subscriber));
    return subscribers_.back().id;
}

void AppStateNotifier::unsubscribe(int id) {
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

void AppStateNotifier::notify(bool background) {
    const bool was = inBackground();
    away_ = background;
    // With an ad covering the app, notify(true) changes nothing, as the state was true already;
    // cover(false) after it is silent too, because away_ still holds.
    if (inBackground() != was) {
        tell(inBackground());
    }
}

void AppStateNotifier::cover(bool covered) {
    const bool was = inBackground();
    covered_ = covered;
    if (inBackground() != was) {
        tell(inBackground());
    }
}

void AppStateNotifier::tell(bool background) {
    // `owned` tells a subscriber whose component is gone from one that never had any: the owner is
    // null in both.
    std::erase_if(subscribers_, [](const Subscriber& s) { return s.owned && !s.owner; });
    // Subscribers may come and go while this runs: those present now hear of it, unless they have
    // been unsubscribed by the time their turn comes.
    std::vector<int> ids;
    for (const Subscriber& s : subscribers_) {
        ids.push_back(s.id);
    }
    for (int id : ids) {
        auto found = std::find_if(subscribers_.begin(), subscribers_.end(),
                                  [id](const Subscriber& s) { return s.id == id; });
        if (found == subscribers_.end() || (found->owned && !found->owner)) {
            continue;
        }
        // Copied because the handler may subscribe or unsubscribe, which can move or destroy the
        // element it was called from.
        const Subscriber subscriber = *found;
        engine_.guarded(subscriber.owner.get(), background ? "to background" : "to foreground",
                        [&] { subscriber.handler(background); });
    }
    engine_.notifyAppState(background);
}

} // namespace engine
