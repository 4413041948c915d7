/*
 * Starts a routine each time the component is enabled to ask the controller for the chosen ads,
 * and takes the rectangle banner down when it is disabled. Both paths look the controller up again
 * and do nothing without one.
 */
#include "internal/Adsshow.h"

#include "ads/AdController.h"

void Adsshow::describe(engine::TypeBuilder<Adsshow>& type) {
    SE_FIELD(type, RecBanner);
    SE_FIELD(type, Secondarypiror);
    SE_FIELD(type, Interstitial);
}

void Adsshow::onEnable() {
    startRoutine(delayenable());
}

void Adsshow::onDisable() {
    AdController* controller = AdController::Instance();
    if (RecBanner && controller) {
        controller->HideBannerAdRec();
    }
}

engine::Routine Adsshow::delayenable() {
    co_await engine::wait::seconds(0.0);
    AdController* controller = AdController::Instance();
    if (!controller) {
        co_return;
    }
    // Secondarypiror asks for nothing alone; it only picks which interstitial call is made when
    // Interstitial is on.
    if (Interstitial && Secondarypiror) {
        controller->ShowInterstitialAd_SecondaryPriority();
    } else if (Interstitial) {
        controller->ShowInterstitialAd();
    }
    if (RecBanner) {
        controller->ShowBannerRec();
    }
}
