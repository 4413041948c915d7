#pragma once
// The simulated secondary ad network: ads by placement id within a game id, started once per run.
// Loads take the load time and then succeed, or fail when the network is not started, offline or
// without fill; a shown placement must be loaded again before it can show again. Every listener
// call and banner callback arrives on the main thread at the start of a later frame.

#include "platform/ads/SecondaryListeners.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <set>
#include <string>

namespace engine {

class AdsModule;
class Component;
class SceneObject;

class SecondaryAdNetwork {
public:
    explicit SecondaryAdNetwork(AdsModule& simulation) : simulation_(simulation) {}

    bool isInitialized() const { return initialized_; }
    bool isSupported() const;
    // Ignored while a start is running or after one has succeeded.
    void initialize(std::string gameId, bool testMode, SecondaryInitializationListener* listener);
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

    void load(const std::string& placementId, SecondaryLoadListener* listener);
    bool isLoaded(const std::string& placementId) const { return loaded_.contains(placementId); }
    void show(const std::string& placementId, SecondaryShowListener* listener);

    void setBannerPosition(SecondaryBannerPosition position) { bannerPosition_ = position; }
    void loadBanner(const std::string& placementId, SecondaryBannerLoadOptions options);
    void showBanner(const std::string& placementId, SecondaryBannerShowOptions options);
    // Hides the banner without destroying it; harmless when none is shown.
    void hideBanner();
    bool bannerVisible() const { return static_cast<bool>(banner_); }

private:
    // A listener pointer that reads as null once its component (if it is one) has been removed.
    template <class L> class Listener {
    public:
        explicit Listener(L* listener);
        L* get() const;

    private:
        L* listener_;
        Ref<Component> owner_;
        bool isComponent_;
    };

    template <class L, class Call> void tell(L* listener, Call call);
    void finishLoad(const std::string& placementId, const Listener<SecondaryLoadListener>& listener);

    AdsModule& simulation_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::string gameId_;
    bool testMode_ = false;
    std::set<std::string> loaded_;
    std::set<std::string> loadedBanners_;
    SecondaryBannerPosition bannerPosition_ = SecondaryBannerPosition::TopCenter;
    Ref<SceneObject> banner_;
    std::function<void()> bannerHidden_;
};

} // namespace engine
