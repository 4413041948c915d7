#include "internal/SecondaryBannerAd.h"

#include "platform/ads/SecondaryAdNetwork.h"
#include "platform/engine/Engine.h"

void SecondaryBannerAd::describe(engine::TypeBuilder<SecondaryBannerAd>& type) {
    type.field("_bannerPosition", &SecondaryBannerAd::_bannerPosition)
        .field("_androidAdUnitId", &SecondaryBannerAd::_androidAdUnitId)
        .field("_iOSAdUnitId", &SecondaryBannerAd::_iOSAdUnitId)
        .field("_adUnitId", &SecondaryBannerAd::_adUnitId)
        .op("LoadBanner", &SecondaryBannerAd::LoadBanner)
        .op("ShowBannerAd", &SecondaryBannerAd::ShowBannerAd)
        .op("HideBannerAd", &SecondaryBannerAd::HideBannerAd);
}

void SecondaryBannerAd::onStart() {
    _adUnitId = _androidAdUnitId;
    service<engine::SecondaryAdNetwork>().setBannerPosition(_bannerPosition);
}

void SecondaryBannerAd::LoadBanner() {
    engine::Ref<SecondaryBannerAd> self(this);
    service<engine::SecondaryAdNetwork>().loadBanner(_adUnitId,
                                                     {{}, [self](const std::string& message) {
                                                          if (self) {
                                                              self->log().info("Banner Error: " + message);
                                                          }
                                                      }});
}

void SecondaryBannerAd::ShowBannerAd() {
    service<engine::SecondaryAdNetwork>().showBanner(_adUnitId, {});
}

void SecondaryBannerAd::HideBannerAd() {
    hideNetworkBanner(engine());
}

void SecondaryBannerAd::hideNetworkBanner(engine::Engine& engine) {
    engine.service<engine::SecondaryAdNetwork>().hideBanner();
}
