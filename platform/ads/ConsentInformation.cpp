/*
 * Answers whether consent is needed, from three sources: the stored answer, the last request and
 * the simulation's settings. updated_ gates them all, so update() has to succeed once before a
 * status or form is reported.
 */
#include "platform/ads/ConsentInformation.h"

#include "internal/ConsentFormView.h"
#include "platform/ads/AdsModule.h"
#include "platform/engine/Engine.h"

namespace engine {

ConsentInformation::ConsentInformation(AdsModule& simulation)
    : simulation_(simulation), storage_(simulation.settings().consentFile, simulation.engine().log()),
      formView_(std::make_unique<ConsentFormView>(simulation.engine())) {}

// Defined here because destroying the unique_ptr needs the full ConsentFormView type, which the
// header only declares.
ConsentInformation::~ConsentInformation() = default;

void ConsentInformation::update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<AdError>)> done) {
    // Kept at once, not when the reply comes, so lastRequest_ is set whenever updated_ is true and
    // consentStatus() can dereference it.
    lastRequest_ = parameters;
    simulation_.afterLoadTime([this, done = std::move(done)] {
        std::optional<AdError> error;
        if (!simulation_.online()) {
            error = AdError{AdError::Code::Network, "No connection to the consent service."};
        } else if (simulation_.settings().consentUpdateFails) {
            error = AdError{AdError::Code::Internal, "The simulation was set to fail the consent update."};
        }
        // One success is enough: a later failed update reports its error but leaves the status and
        // form available.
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
    if (!updated_) {
        return ConsentStatus::Unknown;
    }
    // A stored answer outranks the debug geography, so even NotEEA reads Obtained.
    if (storage_.answer()) {
        return ConsentStatus::Obtained;
    }
    switch (lastRequest_->consentDebugSettings.debugGeography) {
    case DebugGeography::EEA:
        return ConsentStatus::Required;
    case DebugGeography::NotEEA:
        return ConsentStatus::NotRequired;
    case DebugGeography::Disabled:
        break;
    }
    return simulation_.settings().consentStatus;
}

} // namespace engine
