/*
 * Turns ad formats, errors and app states into text, and tells which formats earn a reward.
 */
#include "platform/ads/AdValues.h"

namespace engine {

std::string_view toString(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded video";
    case AdFormat::RewardedInterstitial:
        return "rewarded interstitial";
    case AdFormat::AppOpen:
        return "app-open ad";
    }
    // Reached only by a value outside the listed formats, since each of them returns above.
    return "ad";
}

bool isRewarded(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

std::string AdError::describe() const {
    return "Code " + std::to_string(static_cast<int>(code)) + ": " + message;
}

std::string_view toString(AppState state) {
    // Any state other than Background reads as "Foreground", so a newly added state would too.
    return state == AppState::Background ? "Background" : "Foreground";
}

} // namespace engine
