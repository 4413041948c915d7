#pragma once
// The simulated consent service of the primary network. update() asks what the device's stored
// consent status is and whether a form exists; until it has answered, the status is Unknown and no
// form is available. The answers come from the simulation's settings; a player's answer to a form
// (ConsentForm) is stored there too, as the device would keep it.

#include "platform/ads/AdValues.h"
#include "platform/ads/ConsentStatus.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AdsModule;

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

class ConsentInformation {
public:
    explicit ConsentInformation(AdsModule& simulation) : simulation_(simulation) {}

    AdsModule& simulation() const { return simulation_; }

    void update(const ConsentRequestParameters& parameters, std::function<void(std::optional<AdError>)> done);
    bool isConsentFormAvailable() const;
    ConsentStatus consentStatus() const;
    // What the last update was asked with.
    const std::optional<ConsentRequestParameters>& lastRequest() const { return lastRequest_; }

private:
    AdsModule& simulation_;
    bool updated_ = false;
    std::optional<ConsentRequestParameters> lastRequest_;
};

} // namespace engine
