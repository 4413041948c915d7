/*
 * Carries a full-screen ad of the primary network from load to close. load() waits out the load
 * time and hands over a new ad or an error; show() asks AdsModule for the screen, and the module's
 * started and ended callbacks lead to opened() and closed(). Handlers are reached through posted
 * callbacks, so show() returns before any of them runs.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/AdsModule.h"
#include "platform/ads/PrimaryAdNetwork.h"

namespace engine {

namespace {
// What the simulation says each impression earned, in millionths of a dollar.
constexpr std::int64_t kImpressionValue = 1500;

// Skips a handler that was not set, since calling an empty std::function throws.
template <class Handler, class... Args> void raise(const Handler& handler, const Args&... args) {
    if (handler) {
        handler(args...);
    }
}
} // namespace

FullScreenAd::FullScreenAd(AdsModule& simulation, AdFormat format, std::string adUnitId)
    : simulation_(simulation), format_(format), adUnitId_(std::move(adUnitId)) {}

std::optional<AdError> FullScreenAd::loadFailure(const AdsModule& simulation, const std::string& adUnitId) {
    // load() asks this when the load time is over, not at the request, so a connection lost while
    // waiting fails the load. The first match wins.
    if (adUnitId.empty()) {
        return AdError{AdError::Code::InvalidRequest,
                       "The ad unit id is empty: set it on the ad controller."};
    }
    if (!simulation.online()) {
        return AdError{AdError::Code::Network, "No connection to the ad network."};
    }
    if (!simulation.settings().primaryFill) {
        return AdError{AdError::Code::NoFill, "No ad to show."};
    }
    return std::nullopt;
}

void FullScreenAd::load(PrimaryAdNetwork& network, AdFormat format, const std::string& adUnitId,
                        const AdRequest& /*request*/, LoadCallback done) {
    AdsModule& simulation = network.simulation();
    simulation.afterLoadTime([&simulation, format, adUnitId, done = std::move(done)] {
        if (auto error = loadFailure(simulation, adUnitId)) {
            done(nullptr, error);
        } else {
            done(std::make_shared<FullScreenAd>(simulation, format, adUnitId), std::nullopt);
        }
    });
}

std::string FullScreenAd::responseInfo() const {
    return "local test-ad simulation, " + std::string(toString(format_)) + " for \"" + adUnitId_ + "\"";
}

void FullScreenAd::show(std::function<void(Reward)> onReward) {
    if (!canShowAd()) {
        failToShow({AdError::Code::AlreadyUsed, "The ad has already been shown or destroyed."});
        return;
    }
    // The running show does not keep the ad alive. If its owner lets go early, the overlay still
    // plays out, but neither the handlers nor onReward run, so hold the ad until it has closed.
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    AdsModule::Show show{"Primary network " + std::string(toString(format_)),
                         [self] {
                             if (auto ad = self.lock()) {
                                 ad->opened();
                             }
                         },
                         [self, onReward = std::move(onReward)](bool watchedToEnd) {
                             if (auto ad = self.lock()) {
                                 ad->closed(watchedToEnd, onReward);
                             }
                         }};
    if (!simulation_.beginShow(std::move(show))) {
        failToShow({AdError::Code::NotReady, "Another ad is showing."});
        return;
    }
    // Set only once the screen was granted; a refusal because something else is showing leaves it
    // untouched.
    shown_ = true;
}

void FullScreenAd::failToShow(AdError error) {
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    simulation_.deliver([self, error] {
        if (auto ad = self.lock()) {
            raise(ad->onAdFullScreenContentFailed, error);
        }
    });
}

void FullScreenAd::opened() {
    // The order is fixed: opened, then the impression, then its value, where 1500 millionths is
    // $0.0015.
    raise(onAdFullScreenContentOpened);
    raise(onAdImpressionRecorded);
    raise(onAdPaid, AdValue{kImpressionValue, "USD"});
}

void FullScreenAd::closed(bool watchedToEnd, const std::function<void(Reward)>& onReward) {
    // Needs a rewarded format and a full watch; closing early earns nothing. The reward comes
    // before the closed handler, so that handler can count on it having been given.
    if (watchedToEnd && isRewarded(format_) && onReward) {
        onReward(Reward{});
    }
    raise(onAdFullScreenContentClosed);
}

} // namespace engine
