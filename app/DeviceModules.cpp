#include "app/DeviceModules.h"

#include "platform/ads/AdsModule.h"
#include "platform/ads/ConsentStorage.h"
#include "platform/animation/AnimationModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/engine/Engine.h"
#include "platform/input/Controls.h"
#include "platform/input/ControlsModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/services/AppStateNotifier.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiModule.h"

namespace app {

void DeviceModules::add(engine::Engine& engine, Sound sound) {
    auto queue = std::make_shared<engine::MainThreadQueue>();
    engine.provide(queue);
    engine.addModule(queue);
    engine.provide(std::make_shared<engine::AppStateNotifier>(engine));
    if (!engine.findService<engine::Screen>()) {
        engine.provide(std::make_shared<engine::Screen>());
    }
    // The pointer goes first, so an on-screen button tapped in a frame reads as down in that frame.
    auto ui = std::make_shared<engine::UiModule>();
    engine.provide(ui);
    engine.addModule(ui);
    auto controls = std::make_shared<engine::Controls>();
    engine.provide(controls);
    engine.addModule(std::make_shared<engine::ControlsModule>(controls));
    engine.addModule(std::make_shared<engine::PhysicsModule>(engine));
    engine.addModule(std::make_shared<engine::AnimationModule>());
    // The simulated ad networks and consent service, reached by game code as services. The consent
    // service keeps the player's answer in a file of its own beside the game's store.
    engine::AdSimulationSettings ads;
    if (const auto* store = engine.findService<engine::PreferenceStore>(); store && !store->path().empty()) {
        ads.consentFile = engine::ConsentStorage::besideStore(store->path());
    }
    engine::AdsModule::install(engine, ads);
    engine.addModule(sound == Sound::Speakers ? engine::AudioModule::withSpeakers(engine.log())
                                              : std::make_shared<engine::AudioModule>());
}

} // namespace app
