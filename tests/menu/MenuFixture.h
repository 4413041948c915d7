#pragma once
// An engine set up as the game sets it up for the menu scene: every type registered, the device
// modules with the simulated ad networks, an in-memory store, a set clock, and the quit and address
// services recording what the menu asked of them. The scene is written by the test.

#include "tests/gameplay/GameplayFixture.h"

#include "ads/AdController.h"
#include "platform/ads/AdsModule.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/Application.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Reachability.h"

namespace menutest {

class MenuFixture : public gameplaytest::GameplayFixture {
protected:
    MenuFixture() {
        clock->set(*engine::LocalDateTime::fromFields(2026, 12, 24, 18, 0, 0));
        engine.provide(clock);
        engine.provide(application);
        engine.provide(opener);
        engine.provide(reachability);
        AdController::resetClassValues();
        ads = engine.findModule<engine::AdsModule>();
        if (!ads) {
            ads = engine::AdsModule::install(engine).get();
        }
    }
    ~MenuFixture() override { AdController::resetClassValues(); }

    // Frames of device time: the clock moves with them, as in the headless game.
    void play(double s) {
        const int count = static_cast<int>(s * 60.0 + 0.5);
        for (int i = 0; i < count; ++i) {
            clock->advance(1.0 / 60.0);
            engine.frame(1.0f / 60.0f);
        }
    }

    std::shared_ptr<engine::LocalClock> clock = std::make_shared<engine::LocalClock>();
    std::shared_ptr<engine::Application> application = std::make_shared<engine::Application>();
    std::shared_ptr<engine::Reachability> reachability = std::make_shared<engine::Reachability>();
    engine::AdsModule* ads = nullptr;
    std::shared_ptr<engine::AddressOpener> opener =
        std::make_shared<engine::AddressOpener>(engine.log(), engine::AddressOpener::Mode::RecordOnly);
};

} // namespace menutest
