#pragma once
// The heart of the simulated ad networks: one clock for loads (game time), one full-screen show at a
// time with its simulated viewer (device time, so an ad ends even while the game's time scale is 0),
// and delivery of every network callback on the main thread through the MainThreadQueue service.
//
// install() adds the module to the engine and provides it with the primary network, its consent
// service and the secondary network as services; game code reaches them with service<T>(). Call it
// after the MainThreadQueue and AppStateNotifier services exist.
//
// Full-screen ads show as a "TEST AD" overlay above everything, in the objects kept across scene
// loads, with the seconds left and a close button. The simulated viewer watches to the end or closes
// early (settings().viewer); a click on the close button closes early whatever the viewer would do.
// While one shows, the app is covered, as a phone puts the game behind an ad's screen: the
// AppStateNotifier reports the background (game time and sound stop) until the ad closes.

#include "platform/ads/AdSimulationSettings.h"
#include "platform/ads/AdValues.h"
#include "platform/engine/Module.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class SceneObject;

class AdsModule : public Module {
public:
    struct Show {
        std::string title; // what the overlay says is showing
        std::function<void()> started;
        std::function<void(bool watchedToEnd)> ended;
    };

    explicit AdsModule(Engine& engine, AdSimulationSettings settings = {});
    static std::shared_ptr<AdsModule> install(Engine& engine, AdSimulationSettings settings = {});

    Engine& engine() const { return engine_; }
    AdSimulationSettings& settings() { return settings_; }
    const AdSimulationSettings& settings() const { return settings_; }
    // The engine's Reachability service says so, or there is none.
    bool online() const;

    // Runs `action` on the main thread once `settings().loadSeconds` of game time have passed.
    void afterLoadTime(std::function<void()> action);
    // Runs `action` on the main thread at the start of the next frame; dropped if `owner` (when
    // given) has been removed by then.
    void deliver(std::function<void()> action, Component* owner = nullptr);

    // Starts a full-screen show; false (and nothing happens) while another or a form is showing.
    bool beginShow(Show show);
    bool showing() const { return current_ != nullptr; }
    // The consent form takes the screen the same way, one at a time: false while anything shows.
    bool beginForm();
    void endForm() { formShowing_ = false; }
    // True while the app goes behind a full-screen ad or comes back from one: the primary network's
    // own app-state notifier does not count that as leaving the app.
    bool coveringTheApp() const { return coveringTheApp_; }
    // The close button: ends the show now, early unless its time is up.
    void closeShow();

    // Banner overlays: a labelled strip at `position`, until hidden.
    Ref<SceneObject> showBanner(const std::string& title, AdSize size, AdPosition position);

    void frameEnd(Engine& engine) override;

private:
    struct Pending {
        double secondsLeft;
        std::function<void()> action;
    };
    struct Running {
        Show show;
        double elapsed = 0.0;
        Ref<SceneObject> overlay;
    };

    void advanceLoads(double gameSeconds);
    void advanceShow(double deviceSeconds);
    void endShow(bool watchedToEnd);
    void coverTheApp(bool covered);

    Engine& engine_;
    AdSimulationSettings settings_;
    std::vector<Pending> pending_;
    std::unique_ptr<Running> current_;
    bool coveringTheApp_ = false;
    bool formShowing_ = false;
};

} // namespace engine
