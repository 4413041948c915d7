#pragma once
// Everything that decides how the simulated ad networks behave, so tests and QA scripts can produce
// every path: whether ads fill, how long loads take, which steps fail, what the consent service
// answers and what the simulated viewer does with a full-screen ad.

#include "platform/ads/ConsentStatus.h"

#include <filesystem>

namespace engine {

enum class ViewerChoice {
    Watch, // watches every full-screen ad to its end (rewards are earned)
    Close, // closes every full-screen ad early (no reward)
};

struct AdSimulationSettings {
    // Whether loads find an ad; a load without fill fails with a no-fill error.
    bool primaryFill = true;
    bool secondaryFill = true;
    // Game seconds a load (and the networks' start-up) takes before its callback.
    double loadSeconds = 0.5;

    // Device seconds a full-screen ad plays, and when a viewer who closes early does so.
    double adSeconds = 5.0;
    double closeAfterSeconds = 1.0;
    ViewerChoice viewer = ViewerChoice::Watch;

    // The secondary network's own answers.
    bool secondarySupported = true;
    bool secondaryInitializationFails = false;

    // The consent service: the status of a device that has no answer stored and is asked without a
    // debug geography (inside the EEA a device without an answer reads Required, outside NotRequired,
    // and one with an answer Obtained), whether a form exists, which step fails, and the file that
    // keeps the player's answer (empty: memory only).
    ConsentStatus consentStatus = ConsentStatus::Required;
    bool consentFormAvailable = true;
    bool consentUpdateFails = false;
    bool consentFormLoadFails = false;
    bool consentFormShowFails = false;
    std::filesystem::path consentFile;
};

} // namespace engine
