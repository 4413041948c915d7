// Held upright, a phone shows each screen of the game's own scenes laid out for its tall frame: no
// button, slider or stick is drawn much smaller than it is on the phone lying on its side (a screen
// that only shrank its landscape layout to the narrow width would draw them at about half size).
// And on every shape of screen from a 4:3 tablet held upright to a 21:9 phone on its side (nearly
// square windows among them), every touch target shown on the 16:9 screen is shown too, whole on the
// screen, uncovered and big enough for a thumb, and every label is big enough to read, a button's
// label bigger than the text around it.

#include "tests/menu/MenuFixture.h"

#include "app/LayoutReport.h"
#include "app/LevelChoice.h"
#include "gameplay/Game_Manager.h"
#include "menu/SettingMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace {

using engine::Vec2;

constexpr float kLeastShareOfTheWideSize = 0.8f;
constexpr float kLeastTouchSize = 48.0f; // pixels, each way
constexpr float kEdgeAllowance = 1.0f;   // pixels, for rounding
// Letters at least 22 px tall on a 1280x720 screen; a screen that cannot hold 1280x720 either way
// round draws everything smaller by as much, so its letters may be that much smaller too. A button's
// label is 32 px tall on a 1280x720 screen lying down, and as much smaller as a smaller screen lying
// down draws it; held upright the layouts are a phone's width across, and button labels keep to the
// body text's size.
constexpr float kLeastLetters = 22.0f;
constexpr float kLeastButtonLetters = 32.0f;
constexpr float kLetterAllowance = 0.05f;           // pixels, for rounding
const std::string kAdNetworkBanner = "TestBanner/"; // the ad network's own picture, not ours to size

float leastLettersOn(const engine::Json& label, int width, int height) {
    const float longer = static_cast<float>(std::max(width, height));
    const float shorter = static_cast<float>(std::min(width, height));
    const float body = kLeastLetters * std::min({1.0f, longer / 1280.0f, shorter / 720.0f});
    if (!label.value("button", false)) {
        return body;
    }
    const float lyingDown =
        std::min({1.0f, static_cast<float>(width) / 1280.0f, static_cast<float>(height) / 720.0f});
    return std::max(body, kLeastButtonLetters * lyingDown);
}

struct Box {
    float x0, y0, x1, y1;
    float side() const { return std::min(x1 - x0, y1 - y0); }
    bool overlaps(const Box& o) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > kEdgeAllowance &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > kEdgeAllowance;
    }
};

Box boxOf(const engine::Json& graphic) {
    const engine::Json& box = graphic["box"];
    return {box[0].get<float>(), box[1].get<float>(), box[2].get<float>(), box[3].get<float>()};
}

struct Target {
    Box box;
    std::string hiddenUnder; // a picture drawn later over part of it (a window, the ad banner)
};

struct Shape {
    int width, height;
    bool uprightPhone; // targets at least nearly as big as on the wide screen
};

// Every label in sight (not covered by a window) has letters big enough to read on this screen.
void expectReadable(const engine::Json& report, int width, int height) {
    for (const engine::Json& graphic : report["graphics"]) {
        const std::string path = graphic["path"].get<std::string>();
        if (graphic["kind"] != "text" || graphic["covered"].get<bool>() || graphic["text"] == "" ||
            path.starts_with(kAdNetworkBanner)) {
            continue;
        }
        EXPECT_GE(graphic["fontPixels"].get<float>(),
                  leastLettersOn(graphic, width, height) - kLetterAllowance)
            << path << " \"" << graphic["text"].get<std::string>().substr(0, 40) << "\" is too small to read"
            << (graphic.value("button", false) ? " on its button" : "");
    }
}

// From a 4:3 tablet held upright to a 21:9 phone lying down, nearly square windows both ways.
constexpr Shape kShapes[] = {{720, 1280, true}, {768, 1024, false}, {800, 900, false}, {900, 900, false},
                             {900, 700, false}, {1024, 768, false}, {1680, 720, false}};

class UprightLayoutTest : public menutest::MenuFixture {
protected:
    UprightLayoutTest() {
        engine.provide(screen);
        engine.scenes().loadBuildList(SE_SOURCE_DIR "/scenes/build.json");
    }

    // The box, in pixels, of every touch target in sight, and what hides part of it.
    std::map<std::string, Target> touchTargets() {
        std::map<std::string, Target> targets;
        const engine::Json report = app::LayoutReport::describe(engine);
        const engine::Json& graphics = report["graphics"];
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            const engine::Json& graphic = graphics[i];
            if (!graphic.value("touch", false) || graphic["covered"].get<bool>()) {
                continue;
            }
            const std::string path = graphic["path"].get<std::string>();
            Target target{boxOf(graphic), {}};
            for (std::size_t j = i + 1; j < graphics.size() && target.hiddenUnder.empty(); ++j) {
                const std::string over = graphics[j]["path"].get<std::string>();
                if (graphics[j].value("cover", false) && !over.starts_with(path + "/") &&
                    target.box.overlaps(boxOf(graphics[j]))) {
                    target.hiddenUnder = over;
                }
            }
            targets[path] = target;
        }
        return targets;
    }

    std::map<std::string, Target> targetsAt(int width, int height) {
        screen->resize(width, height);
        play(0.1);
        expectReadable(app::LayoutReport::describe(engine), width, height);
        return touchTargets();
    }

    // Every target shown on the wide screen is shown in every other shape too, whole on the screen
    // and big enough to touch; held upright, at least nearly as big as on the wide screen.
    void expectTargetsShownInEveryShape(const std::string& what) {
        SCOPED_TRACE(what);
        const std::map<std::string, Target> wide = targetsAt(1280, 720);
        ASSERT_FALSE(wide.empty()) << "nothing to touch";
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
            const std::map<std::string, Target> shown = targetsAt(shape.width, shape.height);
            for (const auto& [path, wideTarget] : wide) {
                const auto found = shown.find(path);
                if (found == shown.end()) {
                    ADD_FAILURE() << path << " is not shown, or covered";
                    continue;
                }
                const Box& box = found->second.box;
                EXPECT_EQ(found->second.hiddenUnder, "") << path << " is partly hidden";
                EXPECT_TRUE(box.x0 >= -kEdgeAllowance && box.y0 >= -kEdgeAllowance &&
                            box.x1 <= static_cast<float>(shape.width) + kEdgeAllowance &&
                            box.y1 <= static_cast<float>(shape.height) + kEdgeAllowance)
                    << path << " leaves the screen: [" << box.x0 << ", " << box.y0 << ", " << box.x1 << ", "
                    << box.y1 << "]";
                EXPECT_GE(box.side(), kLeastTouchSize - 0.01f) << path << " is too small to touch";
                if (shape.uprightPhone) {
                    EXPECT_GE(box.side(), wideTarget.box.side() * kLeastShareOfTheWideSize)
                        << path << ": " << box.side() << " px upright, " << wideTarget.box.side()
                        << " px on the wide screen";
                }
            }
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

TEST_F(UprightLayoutTest, EveryMenuScreenAndWindowKeepsItsTargetsInEveryShape) {
    engine.scenes().loadNow(0);
    for (int frame = 0; frame < 600 && !shown("ConsentForm/Panel"); ++frame) {
        play(1.0 / 60.0);
    }
    // The consent form first, as on a first start: it covers the menu until answered.
    expectTargetsShownInEveryShape("consent form");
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
        expectTargetsShownInEveryShape(c.what);
        c.hide();
    }
}

TEST_F(UprightLayoutTest, EveryScreenOfALevelKeepsItsTargetsInEveryShape) {
    // Offline, so that no interstitial comes over the leave screen while its shapes are looked at.
    reachability->setReachable(false);
    app::LevelChoice::choose(*store, 0);
    engine.scenes().loadNow(1);
    play(0.1);
    Game_Manager& manager = *Game_Manager::instance;
    manager.DeactivateTimeLine(0);
    play(1.0);
    expectTargetsShownInEveryShape("the HUD");
    for (const auto& [what, index] :
         {std::pair{"pause", 1}, std::pair{"failed", 2}, std::pair{"leave the level", 4}}) {
        manager.showScreen(index);
        play(0.5);
        expectTargetsShownInEveryShape(what);
    }
}

} // namespace
