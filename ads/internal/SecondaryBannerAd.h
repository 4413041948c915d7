#pragma once
// The secondary network's banner placement. It never shows by itself: the controller shows it only
// when it has no primary banner. Hiding hides the network's banner as a whole, so the controller can
// hide it even where no banner unit exists.

#include "platform/ads/SecondaryListeners.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace engine {
class Engine;
}

class SecondaryBannerAd : public engine::Component {
public:
    static void describe(engine::TypeBuilder<SecondaryBannerAd>& type);

    engine::SecondaryBannerPosition _bannerPosition = engine::SecondaryBannerPosition::TopCenter;
    std::string _androidAdUnitId = "Banner_Android";
    // Kept for the scene's sake: the banner uses the Android placement on every platform.
    std::string _iOSAdUnitId = "Banner_iOS";
    std::string _adUnitId;

    void LoadBanner();
    void ShowBannerAd();
    void HideBannerAd();
    static void hideNetworkBanner(engine::Engine& engine);

protected:
    void onStart() override;
};
