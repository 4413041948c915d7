#include "platform/ads/ConsentInformation.h"

#include "platform/ads/AdsModule.h"

namespace engine {

void ConsentInformation::update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<AdError>)> done) {
    lastRequest_ = parameters;
    simulation_.afterLoadTime([this, done = std::move(done)] {
        std::optional<AdError> error;
        if (!simulation_.online()) {
            error = AdError{AdError::Code::Network, "No connection to the consent service."};
        } else if (simulation_.settings().consentUpdateFails) {
            error = AdError{AdError::Code::Internal, "The simulation was set to fail the consent update."};
        }
        updated_ = updated_ || !error;
        if (done) {
            done(error);
        }
    });
}

bool ConsentInformation::isConsentFormAvailable() const {
    return updated_ && simulation_.settings().consentFormAvailable;
}

ConsentStatus ConsentInformation::consentStatus() const {
    return updated_ ? simulation_.settings().consentStatus : ConsentStatus::Unknown;
}

} // namespace engine
