/*
 * Runs the simulated ads on two clocks that frameEnd() advances: a countdown for each waiting
 * load, and the elapsed time of the one show on screen. What falls due goes through deliver(), so
 * callbacks run from the main-thread queue and not inside the module's own loops. current_ and
 * formShowing_ together lock the screen: beginShow() and beginForm() refuse while either is set,
 * and endShow() and endForm() release it.
 */
#include "platform/ads/AdsModule.h"

#include "internal/AdOverlay.h"
#include "platform/ads/ConsentInformation.h"
#include "platform/ads/PrimaryAdNetwork.h"
#include "platform/ads/SecondaryAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/services/AppStateNotifier.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Reachability.h"

namespace engine {

AdsModule::AdsModule(Engine& engine, AdSimulationSettings settings) : engine_(engine), settings_(settings) {}

std::shared_ptr<AdsModule> AdsModule::install(Engine& engine, AdSimulationSettings settings) {
    // The module comes first because the services are built from a reference to it;
    // ConsentInformation keeps that reference, so the module must outlive it.
    auto module = std::make_shared<AdsModule>(engine, settings);
    engine.addModule(module);
    engine.provide(module);
    engine.provide(std::make_shared<PrimaryAdNetwork>(*module));
    engine.provide(std::make_shared<ConsentInformation>(*module));
    engine.provide(std::make_shared<SecondaryAdNetwork>(*module));
    return module;
}

bool AdsModule::online() const {
    const auto* reachability = engine_.findService<Reachability>();
    return !reachability || reachability->reachable();
}

void AdsModule::afterLoadTime(std::function<void()> action) {
    pending_.push_back(Pending{settings_.loadSeconds, std::move(action)});
}

void AdsModule::deliver(std::function<void()> action, Component* owner) {
    auto& queue = engine_.service<MainThreadQueue>();
    if (owner) {
        queue.post(*owner, "ad network callback", std::move(action));
    } else {
        queue.post(std::move(action), "ad network callback");
    }
}

bool AdsModule::beginForm() {
    if (current_ || formShowing_) {
        return false;
    }
    formShowing_ = true;
    return true;
}

bool AdsModule::beginShow(Show show) {
    if (current_ || formShowing_) {
        return false;
    }
    current_ = std::make_unique<Running>();
    current_->show = std::move(show);
    SceneObject& overlay = AdOverlay::fullScreen(engine_, current_->show.title, [this] { closeShow(); });
    AdOverlay::setSecondsLeft(overlay, settings_.adSeconds);
    current_->overlay = overlay;
    // Posted while the show is being set up, so started is queued ahead of ended.
    if (current_->show.started) {
        deliver(current_->show.started);
    }
    coverTheApp(true);
    return true;
}

void AdsModule::closeShow() {
    if (current_) {
        endShow(current_->elapsed >= settings_.adSeconds);
    }
}

Ref<SceneObject> AdsModule::showBanner(const std::string& title, AdSize size, AdPosition position) {
    return AdOverlay::banner(engine_, title, size, position);
}

void AdsModule::frameEnd(Engine& engine) {
    advanceLoads(engine.time().deltaTime());
    advanceShow(engine.time().unscaledDeltaTime());
}

void AdsModule::advanceLoads(double gameSeconds) {
    // Two passes, so pending_ is settled before any action is posted. With loadSeconds at 0.5 and
    // frames of 0.2, an entry goes 0.3, 0.1, -0.1 and falls due on the third frame.
    std::vector<std::function<void()>> due;
    for (auto& pending : pending_) {
        pending.secondsLeft -= gameSeconds;
        if (pending.secondsLeft <= 0.0) {
            due.push_back(std::move(pending.action));
        }
    }
    std::erase_if(pending_, [](const Pending& pending) { return pending.secondsLeft <= 0.0; });
    for (auto& action : due) {
        deliver(std::move(action));
    }
}

void AdsModule::advanceShow(double deviceSeconds) {
    if (!current_) {
        return;
    }
    current_->elapsed += deviceSeconds;
    const bool closesEarly = settings_.viewer == ViewerChoice::Close;
    // Tested before the full length, so a frame that passes both limits counts as closed early.
    // With closeAfterSeconds at 2 and adSeconds at 5, the show ends at 2 with false.
    if (closesEarly && current_->elapsed >= settings_.closeAfterSeconds) {
        endShow(false);
    } else if (current_->elapsed >= settings_.adSeconds) {
        endShow(true);
    } else if (SceneObject* overlay = current_->overlay.get()) {
        AdOverlay::setSecondsLeft(*overlay, settings_.adSeconds - current_->elapsed);
    }
}

void AdsModule::endShow(bool watchedToEnd) {
    // Callers check that a show is running. Emptying current_ first frees the screen, so the
    // posted ended callback can begin another show.
    std::unique_ptr<Running> ended = std::move(current_);
    if (SceneObject* overlay = ended->overlay.get()) {
        overlay->destroy();
    }
    if (ended->show.ended) {
        deliver([ended = std::move(ended->show.ended), watchedToEnd] { ended(watchedToEnd); });
    }
    coverTheApp(false);
}

void AdsModule::coverTheApp(bool covered) {
    if (auto* notifier = engine_.findService<AppStateNotifier>()) {
        // Raised just around cover(), so code running inside that call can tell an ad's cover from
        // the player leaving the app.
        coveringTheApp_ = true;
        notifier->cover(covered);
        coveringTheApp_ = false;
    }
}

} // namespace engine
