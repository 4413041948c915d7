/*
 * Loads a simulated banner and keeps its on-screen strip in step with three flags: loaded_, shown_
 * and destroyed_. loadAd() waits out the load time, then loadFinished() reports an error or sets
 * loaded_. Each change of a flag is followed by refreshOverlay(), which makes, switches or removes
 * the strip.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdsModule.h"
#include "platform/ads/PrimaryAdNetwork.h"
#include "platform/engine/SceneObject.h"

namespace engine {

namespace {
// In millionths of a dollar, like the full-screen ads' value: 200 is $0.0002.
constexpr std::int64_t kImpressionValue = 200;
}

std::shared_ptr<BannerView> BannerView::create(PrimaryAdNetwork& network, std::string adUnitId, AdSize size,
                                               AdPosition position) {
    return std::make_shared<BannerView>(network.simulation(), std::move(adUnitId), size, position);
}

BannerView::BannerView(AdsModule& simulation, std::string adUnitId, AdSize size, AdPosition position)
    : simulation_(simulation), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
    if (SceneObject* overlay = overlay_.get()) {
        overlay->destroy();
    }
}

void BannerView::loadAd(const AdRequest& /*request*/) {
    // A waiting load does not keep the banner alive. The lock works only for a banner held by a
    // shared_ptr, as create() returns.
    std::weak_ptr<BannerView> self = weak_from_this();
    simulation_.afterLoadTime([self] {
        if (auto banner = self.lock()) {
            banner->loadFinished();
        }
    });
}

void BannerView::loadFinished() {
    if (destroyed_) {
        return;
    }
    std::optional<AdError> error;
    // The first match wins, so an empty id is reported even when offline.
    if (adUnitId_.empty()) {
        error =
            AdError{AdError::Code::InvalidRequest, "The ad unit id is empty: set it on the ad controller."};
    } else if (!simulation_.online()) {
        error = AdError{AdError::Code::Network, "No connection to the ad network."};
    } else if (!simulation_.settings().primaryFill) {
        error = AdError{AdError::Code::NoFill, "No ad to show."};
    }
    if (error) {
        if (onBannerAdLoadFailed) {
            onBannerAdLoadFailed(*error);
        }
        return;
    }
    loaded_ = true;
    // Runs before the strip is made, so a handler that calls hide() keeps it off the screen.
    if (onBannerAdLoaded) {
        onBannerAdLoaded();
    }
    refreshOverlay();
}

void BannerView::show() {
    shown_ = true;
    refreshOverlay();
}

void BannerView::hide() {
    shown_ = false;
    refreshOverlay();
}

void BannerView::destroy() {
    destroyed_ = true;
    refreshOverlay();
}

// A hidden banner keeps its strip, switched off, until the banner is destroyed.
void BannerView::refreshOverlay() {
    if (destroyed_ && overlay_) {
        overlay_->destroy();
        overlay_.reset();
    } else if (overlay_) {
        overlay_->setActive(visible());
    } else if (visible()) {
        overlay_ = simulation_.showBanner("primary network banner, " + adUnitId_, size_, position_);
        recordImpression();
    }
}

void BannerView::recordImpression() {
    // Hiding and showing again, or loading again, does not count a second impression.
    if (impressionRecorded_) {
        return;
    }
    impressionRecorded_ = true;
    if (onAdImpressionRecorded) {
        onAdImpressionRecorded();
    }
    if (onAdPaid) {
        onAdPaid(AdValue{kImpressionValue, "USD"});
    }
}

} // namespace engine
