#pragma once
// What the secondary network's interstitial and rewarded units share: one placement, chosen by
// platform when the unit is created (the Android one on the desktop), loaded and shown with the unit
// as the network's listener, and the same report of a failed show. The two units differ only in
// what they log and do with the network's answers.

#include "platform/ads/SecondaryListeners.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace engine {
class SecondaryAdNetwork;
}

class SecondaryAdUnit : public engine::Component,
                        public engine::SecondaryLoadListener,
                        public engine::SecondaryShowListener {
public:
    std::string _adUnitId;

    // Logs "Loading Ad: " and the placement, and asks the network to load it.
    void LoadAd();
    void OnShowFailure(const std::string& placementId, engine::SecondaryShowError error,
                       const std::string& message) override;

protected:
    template <class T> static void describeUnit(engine::TypeBuilder<T>& type) {
        SE_FIELD(type, _adUnitId);
        SE_OP(type, LoadAd);
        SE_OP(type, ShowAd);
    }
    void choosePlacement(const std::string& android, const std::string& ios);
    engine::SecondaryAdNetwork& network() const;
};
