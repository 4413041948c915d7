/*
 * Keeps the placement and the network calls that the derived ad units share. A derived unit must
 * call choosePlacement before its first load; LoadAd then passes the unit itself as listener, so
 * the network's answers arrive at the derived class's overrides.
 */
#include "internal/SecondaryAdUnit.h"

#include "platform/ads/SecondaryAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/services/DevicePlatform.h"

void SecondaryAdUnit::LoadAd() {
    log().info("Loading Ad: " + _adUnitId);
    network().load(_adUnitId, this);
}

void SecondaryAdUnit::OnShowFailure(const std::string& placementId, engine::SecondaryShowError error,
                                    const std::string& message) {
    log().info("Error showing Ad Unit " + placementId + ": " + std::string(engine::toString(error)) + " - " +
               message);
}

void SecondaryAdUnit::choosePlacement(const std::string& android, const std::string& ios) {
    const auto* platform = engine().findService<engine::DevicePlatform>();
    // A missing platform service counts as not iOS, so the Android placement is used.
    const bool onIos = platform && platform->current() == engine::Platform::Ios;
    _adUnitId = onIos ? ios : android;
}

engine::SecondaryAdNetwork& SecondaryAdUnit::network() const {
    return service<engine::SecondaryAdNetwork>();
}
