#pragma once
// A banner of the simulated primary network. It shows as soon as it has loaded unless hidden first;
// while loaded and shown it is a labelled "TEST AD" strip of its size at its anchor. Events are
// plain handlers set by the owner and run on the main thread; a destroyed banner raises none.

#include "platform/ads/AdValues.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AdsModule;
class PrimaryAdNetwork;
class SceneObject;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> create(PrimaryAdNetwork& network, std::string adUnitId, AdSize size,
                                              AdPosition position);
    BannerView(AdsModule& simulation, std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    // On screen: loaded, shown and not destroyed.
    bool visible() const { return loaded_ && shown_ && !destroyed_; }

    std::function<void()> onBannerAdLoaded;
    std::function<void(const AdError&)> onBannerAdLoadFailed;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdValue&)> onAdPaid;

private:
    void loadFinished();
    void refreshOverlay();
    void recordImpression();

    AdsModule& simulation_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool shown_ = true;
    bool destroyed_ = false;
    bool impressionRecorded_ = false;
    Ref<SceneObject> overlay_;
};

} // namespace engine
