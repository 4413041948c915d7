#pragma once
// The simulated primary ad network: its configuration, start-up, main-thread executor, app-state
// notifier and ad inspector. Its ad formats are BannerView and FullScreenAd. Every callback arrives
// on the main thread at the start of a later frame.

#include "platform/ads/AdValues.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AdsModule;
class Component;

class PrimaryAdNetwork {
public:
    explicit PrimaryAdNetwork(AdsModule& simulation) : simulation_(simulation) {}

    AdsModule& simulation() const { return simulation_; }

    void setIosAppPauseOnBackground(bool on) { iosAppPauseOnBackground_ = on; }
    bool iosAppPauseOnBackground() const { return iosAppPauseOnBackground_; }
    void setRaiseAdEventsOnMainThread(bool on) { raiseAdEventsOnMainThread_ = on; }
    bool raiseAdEventsOnMainThread() const { return raiseAdEventsOnMainThread_; }
    void setRequestConfiguration(std::vector<std::string> testDeviceIds) {
        testDeviceIds_ = std::move(testDeviceIds);
    }
    const std::vector<std::string>& testDeviceIds() const { return testDeviceIds_; }

    // Starts the network; `done` runs once it is ready, after the load time.
    void initialize(std::function<void()> done);
    bool initialized() const { return initialized_; }

    // Runs `action` on the engine's main loop at its next frame.
    void executeInUpdate(std::function<void()> action);

    // Reports each change between background and foreground to `handler` while `owner` lives; going
    // behind one of the networks' own full-screen ads and back is not reported.
    void subscribeAppState(Component& owner, std::function<void(AppState)> handler);

    // The diagnostic overlay; `done` receives no error in the simulation.
    void openAdInspector(std::function<void(std::optional<AdError>)> done);

private:
    AdsModule& simulation_;
    bool iosAppPauseOnBackground_ = false;
    bool raiseAdEventsOnMainThread_ = false;
    bool initialized_ = false;
    std::vector<std::string> testDeviceIds_;
};

} // namespace engine
