/*
 * Loads the consent form after the simulated load time and shows it under the screen lock it
 * shares with full-screen ads. A successful beginForm() in show() is matched by endForm() once the
 * player has answered. The results of show() are posted through deliver(), so its callback does
 * not run inside show() itself.
 */
#include "platform/ads/ConsentForm.h"

#include "internal/ConsentFormView.h"
#include "platform/ads/AdsModule.h"
#include "platform/ads/ConsentInformation.h"

namespace engine {

void ConsentForm::load(ConsentInformation& consent, LoadCallback done) {
    consent.simulation().afterLoadTime([&consent, done = std::move(done)] {
        const AdSimulationSettings& settings = consent.simulation().settings();
        if (!consent.isConsentFormAvailable()) {
            done(nullptr, AdError{AdError::Code::NotReady, "No consent form is available: update the consent "
                                                           "information first."});
        } else if (settings.consentFormLoadFails) {
            done(nullptr,
                 AdError{AdError::Code::Internal, "The simulation was set to fail the form's load."});
        } else {
            consent.formView().prepare();
            done(std::make_shared<ConsentForm>(consent), std::nullopt);
        }
    });
}

void ConsentForm::show(ShowCallback done) {
    // Calling an empty std::function throws, so a do-nothing callback stands in and the paths
    // below need no check.
    if (!done) {
        done = [](std::optional<AdError>) {};
    }
    AdsModule& simulation = consent_.simulation();
    auto fail = [&simulation, done](AdError error) { simulation.deliver([done, error] { done(error); }); };
    if (simulation.settings().consentFormShowFails) {
        fail({AdError::Code::Internal, "The simulation was set to fail the form's show."});
        return;
    }
    if (!simulation.beginForm()) {
        fail({AdError::Code::NotReady, "Another ad or form is showing."});
        return;
    }
    // The service outlives the form and the component that showed it.
    ConsentInformation& consent = consent_;
    consent.formView().show([&consent, &simulation, done](const ConsentAnswer& answer) {
        // The order matters: the answer is stored and the screen released before done is posted,
        // so done can read the new consent status and start an ad straight away.
        consent.storeAnswer(answer);
        simulation.endForm();
        simulation.deliver([done] { done(std::nullopt); });
    });
}

} // namespace engine
