#pragma once
// A full-screen ad of the simulated primary network: interstitial, rewarded video, rewarded
// interstitial or app-open ad, all alike but for their format. load() asks the network for one; its
// callback receives the ad, or an error (no fill, no connection, an empty ad unit id). An ad can be
// shown once; after that, or after destroy(), canShowAd() is false and show() reports a failure.
//
// Showing opens the "TEST AD" overlay (see AdsModule); opened, impression and paid come as it
// appears, the reward (rewarded formats, watched to the end) and closed as it goes. Events are
// plain handlers set by the owner; every one runs on the main thread.

#include "platform/ads/AdValues.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class AdsModule;
class PrimaryAdNetwork;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

    static void load(PrimaryAdNetwork& network, AdFormat format, const std::string& adUnitId,
                     const AdRequest& request, LoadCallback done);

    FullScreenAd(AdsModule& simulation, AdFormat format, std::string adUnitId);

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    bool canShowAd() const { return !shown_ && !destroyed_; }
    void show(std::function<void(Reward)> onReward = {});
    void destroy() { destroyed_ = true; }
    // Which network served the ad, for the game's log.
    std::string responseInfo() const;

    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void(const AdValue&)> onAdPaid;

private:
    static std::optional<AdError> loadFailure(const AdsModule& simulation, const std::string& adUnitId);
    void failToShow(AdError error);
    void opened();
    void closed(bool watchedToEnd, const std::function<void(Reward)>& onReward);

    AdsModule& simulation_;
    AdFormat format_;
    std::string adUnitId_;
    bool shown_ = false;
    bool destroyed_ = false;
};

} // namespace engine
