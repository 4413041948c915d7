#include "internal/Adsshow.h"

#include "ads/AdController.h"

void Adsshow::describe(engine::TypeBuilder<Adsshow>& type) {
    type.field("RecBanner", &Adsshow::RecBanner).field("Secondarypiror", &Adsshow::Secondarypiror);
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
    if (Secondarypiror) {
        controller->ShowInterstitialAd_SecondaryPriority();
    } else {
        controller->ShowInterstitialAd();
    }
    if (RecBanner) {
        controller->ShowBannerRec();
    }
}
