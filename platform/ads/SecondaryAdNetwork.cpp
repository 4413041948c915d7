/*
 * Plays an ad network's part from the simulation's settings and a small record of what has started
 * and loaded. Starting and loading both wait out the simulated load time, then judge the outcome
 * by the state at that moment. A full-screen placement enters loaded_ through load() and leaves it
 * when show() gets the overlay. Banners have their own set, loadedBanners_, whose entries stay
 * usable after a show. Listener pointers are wrapped in Listener before any wait, so a component
 * removed meanwhile is not called.
 */
#include "platform/ads/SecondaryAdNetwork.h"

#include "platform/ads/AdsModule.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace engine {

namespace {
// The last return is reached only by a value outside the enumerators, which lands at the top
// centre like the default bannerPosition_.
AdPosition anchorOf(SecondaryBannerPosition position) {
    switch (position) {
    case SecondaryBannerPosition::TopLeft:
        return AdPosition::TopLeft;
    case SecondaryBannerPosition::TopCenter:
        return AdPosition::Top;
    case SecondaryBannerPosition::TopRight:
        return AdPosition::TopRight;
    case SecondaryBannerPosition::BottomLeft:
        return AdPosition::BottomLeft;
    case SecondaryBannerPosition::BottomCenter:
        return AdPosition::Bottom;
    case SecondaryBannerPosition::BottomRight:
        return AdPosition::BottomRight;
    case SecondaryBannerPosition::Center:
        return AdPosition::Center;
    }
    return AdPosition::Top;
}

// Calling an empty std::function throws, so banner callbacks the owner may leave unset go through
// here.
void run(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}
} // namespace

std::string_view toString(SecondaryInitializationError error) {
    switch (error) {
    case SecondaryInitializationError::InternalError:
        return "InternalError";
    case SecondaryInitializationError::InvalidArgument:
        return "InvalidArgument";
    case SecondaryInitializationError::Unknown:
        break;
    }
    return "Unknown";
}

std::string_view toString(SecondaryLoadError error) {
    switch (error) {
    case SecondaryLoadError::NotInitialized:
        return "NotInitialized";
    case SecondaryLoadError::NoFill:
        return "NoFill";
    case SecondaryLoadError::NoConnection:
        return "NoConnection";
    case SecondaryLoadError::Unknown:
        break;
    }
    return "Unknown";
}

// This enum has no Unknown of its own, so the last return serves only a value outside the
// enumerators.
std::string_view toString(SecondaryShowError error) {
    switch (error) {
    case SecondaryShowError::NotInitialized:
        return "NotInitialized";
    case SecondaryShowError::NotReady:
        return "NotReady";
    case SecondaryShowError::AlreadyShowing:
        return "AlreadyShowing";
    case SecondaryShowError::NoConnection:
        return "NoConnection";
    }
    return "Unknown";
}

// The listener must be alive here, since dynamic_cast reads the object. isComponent_ keeps the
// result because an empty owner_ alone could later mean either a removed component or a listener
// that never was one.
template <class L>
SecondaryAdNetwork::Listener<L>::Listener(L* listener)
    : listener_(listener), owner_(dynamic_cast<Component*>(listener)), isComponent_(owner_.get() != nullptr) {
}

// A removed component gives null; a plain listener is returned as it stands, so it must outlive
// the calls it waits for.
template <class L> L* SecondaryAdNetwork::Listener<L>::get() const {
    return isComponent_ && !owner_ ? nullptr : listener_;
}

// The listener is looked up again at delivery, not here. `call` is copied into the action, so it
// must own what it uses, as the copied placement id and message in show() do.
template <class L, class Call> void SecondaryAdNetwork::tell(L* listener, Call call) {
    Listener<L> handle(listener);
    simulation_.deliver([handle, call] {
        if (L* target = handle.get()) {
            call(*target);
        }
    });
}

bool SecondaryAdNetwork::isSupported() const {
    return simulation_.settings().secondarySupported;
}

void SecondaryAdNetwork::initialize(std::string gameId, bool testMode,
                                    SecondaryInitializationListener* listener) {
    // A failed start clears both flags, so only then does a further call get past this check.
    if (initialized_ || initializing_) {
        return;
    }
    initializing_ = true;
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    Listener<SecondaryInitializationListener> handle(listener);
    simulation_.afterLoadTime([this, handle] {
        initializing_ = false;
        // The flags are settled before the listener hears of it, so it can load, or start again
        // after a failure, from inside its callback. An empty game id fails whatever the setting
        // says, and is reported ahead of it.
        const bool fails = simulation_.settings().secondaryInitializationFails || gameId_.empty();
        initialized_ = !fails;
        SecondaryInitializationListener* target = handle.get();
        if (!target) {
            return;
        }
        if (!fails) {
            target->OnInitializationComplete();
        } else if (gameId_.empty()) {
            target->OnInitializationFailed(SecondaryInitializationError::InvalidArgument,
                                           "The game id is empty: set it on the ad controller.");
        } else {
            target->OnInitializationFailed(SecondaryInitializationError::InternalError,
                                           "The simulation was set to fail the start.");
        }
    });
}

// Nothing is checked yet: a load asked for while the network is still starting succeeds if the
// start finishes within the wait.
void SecondaryAdNetwork::load(const std::string& placementId, SecondaryLoadListener* listener) {
    Listener<SecondaryLoadListener> handle(listener);
    simulation_.afterLoadTime([this, placementId, handle] { finishLoad(placementId, handle); });
}

// Tests run from the broadest cause to the narrowest, and the first that applies is the one
// reported: offline and without fill gives NoConnection.
void SecondaryAdNetwork::finishLoad(const std::string& placementId,
                                    const Listener<SecondaryLoadListener>& listener) {
    SecondaryLoadListener* target = listener.get();
    if (!initialized_) {
        if (target) {
            target->OnAdFailedToLoad(placementId, SecondaryLoadError::NotInitialized,
                                     "The network has not started.");
        }
    } else if (!simulation_.online()) {
        if (target) {
            target->OnAdFailedToLoad(placementId, SecondaryLoadError::NoConnection,
                                     "No connection to the network.");
        }
    } else if (!simulation_.settings().secondaryFill) {
        if (target) {
            target->OnAdFailedToLoad(placementId, SecondaryLoadError::NoFill, "No ad to show.");
        }
    } else {
        // Recorded even when the listener is gone. Being a set, it holds a placement loaded twice
        // only once, good for a single show.
        loaded_.insert(placementId);
        if (target) {
            target->OnAdLoaded(placementId);
        }
    }
}

void SecondaryAdNetwork::show(const std::string& placementId, SecondaryShowListener* listener) {
    // Failures go through tell(), so the listener never hears of one from inside its own call to
    // show().
    auto fail = [this, listener, placementId](SecondaryShowError error, std::string message) {
        tell(listener, [placementId, error, message](SecondaryShowListener& target) {
            target.OnShowFailure(placementId, error, message);
        });
    };
    if (!initialized_) {
        fail(SecondaryShowError::NotInitialized, "The network has not started.");
        return;
    }
    if (!loaded_.contains(placementId)) {
        fail(SecondaryShowError::NotReady, "The placement has no ad loaded.");
        return;
    }
    // Both handlers below copy this handle and look the listener up afresh, so one removed while
    // the ad is up misses the completion but not the start.
    Listener<SecondaryShowListener> handle(listener);
    AdsModule::Show show{"Secondary network, placement " + placementId,
                         [handle, placementId] {
                             if (SecondaryShowListener* target = handle.get()) {
                                 target->OnShowStart(placementId);
                             }
                         },
                         [handle, placementId](bool watchedToEnd) {
                             if (SecondaryShowListener* target = handle.get()) {
                                 target->OnShowComplete(placementId, watchedToEnd
                                                                         ? SecondaryCompletionState::Completed
                                                                         : SecondaryCompletionState::Skipped);
                             }
                         }};
    if (!simulation_.beginShow(std::move(show))) {
        fail(SecondaryShowError::AlreadyShowing, "Another ad is showing.");
        return;
    }
    // Used up only after beginShow() has accepted the ad. A placement refused because another ad
    // is showing stays loaded and can be tried again.
    loaded_.erase(placementId);
}

void SecondaryAdNetwork::loadBanner(const std::string& placementId, SecondaryBannerLoadOptions options) {
    simulation_.afterLoadTime([this, placementId, options = std::move(options)] {
        // The failure text tells only a network that has not started from the rest; being offline
        // and having no fill share one message.
        if (!initialized_ || !simulation_.online() || !simulation_.settings().secondaryFill) {
            if (options.errorCallback) {
                options.errorCallback(!initialized_ ? "The network has not started." : "No banner to show.");
            }
            return;
        }
        loadedBanners_.insert(placementId);
        run(options.loadCallback);
    });
}

void SecondaryAdNetwork::showBanner(const std::string& placementId, SecondaryBannerShowOptions options) {
    // Both cases return without running any callback; a second banner needs hideBanner() first.
    if (!loadedBanners_.contains(placementId) || banner_) {
        return;
    }
    // The position is read here, so setBannerPosition() affects the next banner shown, not one
    // already up.
    banner_ = simulation_.showBanner("secondary network banner, " + placementId, {320, 50, false},
                                     anchorOf(bannerPosition_));
    simulation_.deliver([show = std::move(options.showCallback)] { run(show); });
    // Kept until hideBanner(), which hands it on for delivery.
    bannerHidden_ = std::move(options.hideCallback);
}

void SecondaryAdNetwork::hideBanner() {
    if (SceneObject* banner = banner_.get()) {
        banner->destroy();
        // Clearing the reference lets showBanner() put up another banner; the placement is still
        // in loadedBanners_, so it needs no new load.
        banner_.reset();
        simulation_.deliver([hidden = std::move(bannerHidden_)] { run(hidden); });
    }
}

} // namespace engine
