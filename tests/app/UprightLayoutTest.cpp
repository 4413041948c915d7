// Held upright, a phone shows each screen of the game's own scenes laid out for its tall frame: no
// button, slider or stick is drawn much smaller than it is on the phone lying on its side (a screen
// that only shrank its landscape layout to the narrow width would draw them at about half size).

#include "tests/menu/MenuFixture.h"

#include "app/LayoutReport.h"
#include "app/LevelChoice.h"
#include "gameplay/Game_Manager.h"
#include "menu/SettingMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

#include <functional>
#include <map>
#include <string>

namespace {

using engine::Vec2;

constexpr float kLeastShareOfTheWideSize = 0.8f;

class UprightLayoutTest : public menutest::MenuFixture {
protected:
    UprightLayoutTest() {
        engine.provide(screen);
        engine.scenes().loadBuildList(SE_SOURCE_DIR "/scenes/build.json");
    }

    // The smaller side, in pixels, of every touch target in sight.
    std::map<std::string, float> touchTargets() {
        std::map<std::string, float> sides;
        const engine::Json report = app::LayoutReport::describe(engine);
        for (const engine::Json& graphic : report["graphics"]) {
            if (graphic.value("touch", false) && !graphic["covered"].get<bool>()) {
                const engine::Json& box = graphic["box"];
                sides[graphic["path"].get<std::string>()] = std::min(
                    box[2].get<float>() - box[0].get<float>(), box[3].get<float>() - box[1].get<float>());
            }
        }
        return sides;
    }

    std::map<std::string, float> targetsAt(int width, int height) {
        screen->resize(width, height);
        play(0.1);
        return touchTargets();
    }

    // Every target shown on the wide screen is shown upright too, and at least nearly as big.
    void expectUprightTargetsAsBig(const std::string& what) {
        SCOPED_TRACE(what);
        const std::map<std::string, float> wide = targetsAt(1280, 720);
        const std::map<std::string, float> upright = targetsAt(720, 1280);
        ASSERT_FALSE(wide.empty()) << "nothing to touch";
        for (const auto& [path, side] : wide) {
            const auto found = upright.find(path);
            ASSERT_NE(found, upright.end()) << path << " is not shown upright";
            EXPECT_GE(found->second, side * kLeastShareOfTheWideSize)
                << path << ": " << found->second << " px upright, " << side << " px on the wide screen";
        }
        screen->resize(1280, 720);
        play(0.1);
    }

    void press(const std::string& path) {
        object(path).getComponent<engine::Button>()->onClick.raise();
        play(0.1);
    }
    bool shown(const std::string& path) {
        const engine::SceneObject* found = engine.scenes().findObject(path);
        return found && found->activeInHierarchy();
    }
    void setShown(const std::string& path, bool shown) {
        object(path).setActive(shown);
        play(0.1);
    }

    std::shared_ptr<engine::Screen> screen = std::make_shared<engine::Screen>(1280, 720);
};

TEST_F(UprightLayoutTest, EveryMenuScreenAndWindowKeepsItsTargetsBig) {
    engine.scenes().loadNow(0);
    for (int frame = 0; frame < 600 && !shown("ConsentForm/Panel"); ++frame) {
        play(1.0 / 60.0);
    }
    // The consent form first, as on a first start: it covers the menu until answered.
    expectUprightTargetsAsBig("consent form");
    press("ConsentForm/Panel/Main/Consent");
    play(7.0);
    setShown("Canvas/Screens/Main/DailyReward", false);
    SettingMenu& menu = component<SettingMenu>("Menu");
    struct Case {
        const char* what;
        std::function<void()> show;
        std::function<void()> hide;
    };
    const auto screenCase = [&](const char* what, int index) {
        return Case{what, [&menu, index] { menu.showScreen(index); }, [&menu] { menu.showScreen(1); }};
    };
    const auto windowCase = [&](const char* what, const std::string& path) {
        return Case{what, [this, path] { setShown(path, true); }, [this, path] { setShown(path, false); }};
    };
    for (const Case& c :
         {screenCase("main menu", 1), screenCase("level selection", 2), screenCase("settings", 3),
          screenCase("leave the game", 4), screenCase("costumes", 5),
          windowCase("daily reward", "Canvas/Screens/Main/DailyReward"),
          windowCase("free coins", "Canvas/Windows/FreeCoins"),
          windowCase("prize wheel", "Canvas/Windows/SpinWheel")}) {
        c.show();
        play(0.5);
        expectUprightTargetsAsBig(c.what);
        c.hide();
    }
}

TEST_F(UprightLayoutTest, EveryScreenOfALevelKeepsItsTargetsBig) {
    app::LevelChoice::choose(*store, 0);
    engine.scenes().loadNow(1);
    play(0.1);
    Game_Manager& manager = *Game_Manager::instance;
    manager.DeactivateTimeLine(0);
    play(1.0);
    expectUprightTargetsAsBig("the HUD");
    for (const auto& [what, index] :
         {std::pair{"pause", 1}, std::pair{"failed", 2}, std::pair{"leave the level", 4}}) {
        manager.showScreen(index);
        play(0.5);
        expectUprightTargetsAsBig(what);
    }
}

} // namespace
