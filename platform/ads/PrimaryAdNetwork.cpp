#include "platform/ads/PrimaryAdNetwork.h"

#include "platform/ads/AdsModule.h"
#include "platform/engine/Engine.h"
#include "platform/services/AppStateNotifier.h"

namespace engine {

void PrimaryAdNetwork::initialize(std::function<void()> done) {
    simulation_.afterLoadTime([this, done = std::move(done)] {
        initialized_ = true;
        if (done) {
            done();
        }
    });
}

void PrimaryAdNetwork::executeInUpdate(std::function<void()> action) {
    simulation_.deliver(std::move(action));
}

void PrimaryAdNetwork::subscribeAppState(Component& owner, std::function<void(AppState)> handler) {
    // Like a phone's process-wide notifier: the network's own full-screen ads are part of the app, so
    // going behind one and coming back is no change of the app's state here.
    simulation_.engine().service<AppStateNotifier>().subscribe(
        owner, [this, handler = std::move(handler)](bool background) {
            if (!simulation_.coveringTheApp()) {
                handler(background ? AppState::Background : AppState::Foreground);
            }
        });
}

void PrimaryAdNetwork::openAdInspector(std::function<void(std::optional<AdError>)> done) {
    simulation_.engine().log().info("Ad inspector: test ads from the local simulation, every format served.");
    if (done) {
        simulation_.deliver([done = std::move(done)] { done(std::nullopt); });
    }
}

} // namespace engine
