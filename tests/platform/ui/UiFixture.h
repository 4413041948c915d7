#pragma once
// An engine with the user-interface module, a 1280x720 screen and an empty scene, with helpers that
// build canvases, elements and buttons in code.

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiTypes.h"
#include "tests/platform/engine/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace uitest {

using engine::Vec2;
using engine::Vec3;

class UiWorld {
public:
    UiWorld() {
        engine::registerUiTypes();
        engine.log().setConsoleEnabled(false);
        engine.provide(screen);
        engine.addModule(ui);
        engine.scenes().createScene("Test", 0);
    }

    // An object with a rect transform, centred on its parent's centre unless anchored otherwise.
    engine::SceneObject& element(const std::string& name, engine::SceneObject* parent, Vec2 size,
                                 Vec2 anchoredPosition = Vec2(0.0f)) {
        engine::SceneObject& made = engine.scenes().createObject(name);
        made.replaceTransform(std::make_unique<engine::RectTransform>(made));
        if (parent) {
            made.setParent(parent, false);
        }
        rect(made).setSizeDelta(size);
        rect(made).setAnchoredPosition(anchoredPosition);
        return made;
    }

    engine::Canvas& canvas(const std::string& name = "Canvas") {
        engine::SceneObject& root = element(name, nullptr, Vec2(0.0f));
        return root.addComponent<engine::Canvas>();
    }

    // A button with an image, writing its name into `clicks` when clicked.
    engine::Button& button(const std::string& name, engine::SceneObject& parent, Vec2 size, Vec2 position) {
        engine::SceneObject& made = element(name, &parent, size, position);
        made.addComponent<engine::Image>();
        auto& b = made.addComponent<engine::Button>();
        b.onClick.addListener([this, name] { clicks.push_back(name); });
        return b;
    }

    static engine::RectTransform& rect(engine::SceneObject& object) {
        return dynamic_cast<engine::RectTransform&>(object.transform());
    }

    void frame() { engine.frame(1.0f / 60.0f); }

    void tap(Vec2 at, int pointer = engine::UiModule::kMouse) {
        ui->pointerDown(pointer, at);
        ui->pointerUp(pointer, at);
        frame();
    }

    engine::Engine engine;
    engine::LogRecorder logged{engine.log()};
    std::shared_ptr<engine::Screen> screen = std::make_shared<engine::Screen>();
    std::shared_ptr<engine::UiModule> ui = std::make_shared<engine::UiModule>();
    std::vector<std::string> clicks;
};

class UiTest : public ::testing::Test, public UiWorld {};

// A test that builds its interface from a scene file.
class UiSceneTest : public UiTest {
protected:
    void load(const std::string& text) {
        dir.write("scene.json", text);
        dir.write("build.json", R"({"scenes": [{"name": "Scene", "file": "scene.json"}]})");
        engine.scenes().loadBuildList(dir.path() / "build.json");
        engine.scenes().loadNow(0);
    }
    engine::SceneObject& find(const std::string& path) { return *engine.scenes().findObject(path); }

    enginetest::TempDir dir;
};

// Near enough for positions in pixels or world units.
inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace uitest
