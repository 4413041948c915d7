#pragma once
// The game's engine (GameplayFixture) with a device clock, a platform and a connection, and scenes
// that hold the ad controller's object from scenes/parts/ads.json. The simulated networks load in
// 0.5 s of game time (start() waits for chains of two); full-screen ads play 5 s, a viewer who closes does so
// after 1 s.

#include "ads/AdController.h"
#include "platform/ads/AdsModule.h"
#include "platform/services/DevicePlatform.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Reachability.h"
#include "platform/ui/Text.h"
#include "tests/gameplay/GameplayFixture.h"

#include <string>

namespace adstest {

class AdsFixture : public gameplaytest::GameplayFixture {
protected:
    AdsFixture() {
        AdController::resetClassValues();
        clock->set(*engine::LocalDateTime::fromFields(2026, 12, 24, 9, 0, 0));
        engine.provide(clock);
        engine.provide(platform);
        engine.provide(reachability);
    }
    ~AdsFixture() override { AdController::resetClassValues(); }

    // A scene with the controller's object (its template, with `set` overrides) and `objects`.
    static std::string scene(const std::string& objects = "", const std::string& controllerSet = "{}") {
        return R"({"scene": "Ads", "includes": [")" SE_SOURCE_DIR R"(/scenes/parts/ads.json"], "objects": [
            {"template": "AdController", "set": )" +
               controllerSet + "}" + (objects.empty() ? "" : ", " + objects) + "]}";
    }
    // Loads `first` (and `second` as build index 1) and lets the networks load their ads.
    void start(const std::string& first = scene(), const std::string& second = {}) {
        load(first, second);
        seconds(1.5);
        controller = AdController::Instance();
    }

    engine::AdsModule& ads() { return engine.service<engine::AdsModule>(); }
    engine::AdSimulationSettings& settings() { return ads().settings(); }

    // The title of the full-screen test ad showing, or empty.
    std::string showing() {
        engine::SceneObject* overlay = engine.scenes().findObject("TestAd/Title");
        return overlay && overlay->activeInHierarchy() ? overlay->getComponent<engine::Text>()->text : "";
    }
    bool noticeShown(const std::string& name) {
        engine::SceneObject* notice = engine.scenes().findObject(name);
        return notice && notice->alive();
    }
    int noticeCount(const std::string& name) {
        int count = 0;
        for (engine::Scene* loaded : engine.scenes().loadedScenes()) {
            for (auto& root : loaded->roots()) {
                count += root->alive() && root->name() == name ? 1 : 0;
            }
        }
        return count;
    }

    std::shared_ptr<engine::LocalClock> clock = std::make_shared<engine::LocalClock>();
    std::shared_ptr<engine::DevicePlatform> platform =
        std::make_shared<engine::DevicePlatform>(engine::Platform::Android);
    std::shared_ptr<engine::Reachability> reachability = std::make_shared<engine::Reachability>(true);
    AdController* controller = nullptr;
};

} // namespace adstest
