#pragma once
// An engine set up as the game sets it up (every type registered, the device modules, an in-memory
// store), running a scene written by the test.

#include "app/DeviceModules.h"
#include "app/GameTypes.h"
#include "characters/ThirdPersonCharacter.h"
#include "menu/SettingMenu.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "shared/SharedValues.h"
#include "tests/platform/engine/TempDir.h"

#include <gtest/gtest.h>

namespace gameplaytest {

class GameplayFixture : public ::testing::Test {
protected:
    GameplayFixture() {
        app::GameTypes::registerAll();
        resetSharedValues();
        ThirdPersonCharacter::resetClassValues();
        engine.log().setConsoleEnabled(false);
        engine.provide(store);
        app::DeviceModules::add(engine, app::DeviceModules::Sound::Silent);
    }

    // Loads `sceneJson` as the scene with build index 0 (and `second` as build index 1 if given).
    void load(const std::string& sceneJson, const std::string& second = {}) {
        dir.write("first.json", sceneJson);
        dir.write("second.json", second.empty() ? sceneJson : second);
        dir.write(
            "build.json",
            R"({"scenes": [{"name": "First", "file": "first.json"}, {"name": "Second", "file": "second.json"}]})");
        engine.scenes().loadBuildList(dir.path() / "build.json");
        engine.scenes().loadNow(0);
    }

    void frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            engine.frame(dt);
        }
    }
    void seconds(double s, float dt = 1.0f / 60.0f) { frames(static_cast<int>(s / dt + 0.5), dt); }

    engine::SceneObject& object(const std::string& path) {
        engine::SceneObject* found = engine.scenes().findObject(path);
        if (!found) {
            throw std::runtime_error("no object " + path);
        }
        return *found;
    }
    template <class T> T& component(const std::string& path) {
        T* found = object(path).getComponent<T>();
        if (!found) {
            throw std::runtime_error(path + " has no such component");
        }
        return *found;
    }

    enginetest::TempDir dir;
    engine::Engine engine{{SE_SOURCE_DIR "/scenes", 1}};
    engine::LogRecorder logged{engine.log()};
    std::shared_ptr<engine::PreferenceStore> store = std::make_shared<engine::PreferenceStore>(engine.log());
};

} // namespace gameplaytest
