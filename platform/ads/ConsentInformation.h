#pragma once
// The simulated consent service of the primary network. update() asks what the device's consent
// status is and whether a form exists; until it has answered, the status is Unknown and no form is
// available. A device with the player's answer stored reads Obtained; one without reads Required
// when asked as inside the EEA, NotRequired outside, and otherwise what the simulation's settings
// say. The player's answer to a form (ConsentForm) is kept in the service's own storage.

#include "platform/ads/AdValues.h"
#include "platform/ads/ConsentStatus.h"
#include "platform/ads/ConsentStorage.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AdsModule;
class ConsentFormView;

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
    explicit ConsentInformation(AdsModule& simulation);
    ~ConsentInformation();

    AdsModule& simulation() const { return simulation_; }

    void update(const ConsentRequestParameters& parameters, std::function<void(std::optional<AdError>)> done);
    bool isConsentFormAvailable() const;
    ConsentStatus consentStatus() const;
    // What the last update was asked with.
    const std::optional<ConsentRequestParameters>& lastRequest() const { return lastRequest_; }

    const std::optional<ConsentAnswer>& storedAnswer() const { return storage_.answer(); }
    void storeAnswer(const ConsentAnswer& answer) { storage_.save(answer); }
    // What the service's forms look like on screen.
    ConsentFormView& formView() { return *formView_; }

private:
    AdsModule& simulation_;
    ConsentStorage storage_;
    std::unique_ptr<ConsentFormView> formView_;
    bool updated_ = false;
    std::optional<ConsentRequestParameters> lastRequest_;
};

} // namespace engine
