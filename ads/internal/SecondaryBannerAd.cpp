/*
 * Passes one banner placement to the secondary network for loading and showing. onStart has to run
 * first, because it fills _adUnitId, which both calls send, and sets the banner's position. Hiding
 * needs no placement and goes through a static helper that only takes the engine.
 */
#include "internal/SecondaryBannerAd.h"

#include "platform/ads/SecondaryAdNetwork.h"
#include "platform/engine/Engine.h"

void SecondaryBannerAd::describe(engine::TypeBuilder<SecondaryBannerAd>& type) {
    SE_FIELD(type, _bannerPosition);
    SE_FIELD(type, _androidAdUnitId);
    SE_FIELD(type, _iOSAdUnitId);
    SE_FIELD(type, _adUnitId);
    SE_OP(type, LoadBanner);
    SE_OP(type, ShowBannerAd);
    SE_OP(type, HideBannerAd);
}

void SecondaryBannerAd::onStart() {
    _adUnitId = _androidAdUnitId;
    service<engine::SecondaryAdNetwork>().setBannerPosition(_bannerPosition);
}

void SecondaryBannerAd::LoadBanner() {
    engine::Ref<SecondaryBannerAd> self(this);
    // Only the error callback is filled in. It holds a Ref and tests it, because the answer may
    // come after this component is gone, and log() needs the component.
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
