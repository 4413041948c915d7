#pragma once
// The small values that pass between the game and the simulated ad networks.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
std::string_view toString(AdFormat format);
bool isRewarded(AdFormat format);

// What an ad load asks for; the simulation serves the same ads whatever it says.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::pair<std::string, std::string>> extras;
};

struct AdError {
    enum class Code {
        Internal = 0,
        InvalidRequest = 1,
        Network = 2,
        NoFill = 3,
        AlreadyUsed = 4,
        NotReady = 5
    };
    Code code = Code::Internal;
    std::string message;

    // "Code 3: No ad to show." — the form the network renders an error in.
    std::string describe() const;
};

struct Reward {
    std::string type = "coins";
    double amount = 1.0;
};

struct AdValue {
    std::int64_t value = 0; // in millionths of the currency unit
    std::string currencyCode = "USD";
};

// Banner sizes in density-independent pixels; full width is the whole screen's width.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    static AdSize banner() { return {320, 50, false}; }
    static AdSize smartBanner() { return {0, 50, true}; }
    static AdSize mediumRectangle() { return {300, 250, false}; }
};

enum class AdPosition { Top, Bottom, Center, TopRight, TopLeft, BottomRight, BottomLeft };

enum class AppState { Background, Foreground };
std::string_view toString(AppState state);

} // namespace engine
