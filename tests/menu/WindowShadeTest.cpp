// The shade behind the menu's windows: there exactly while one of them is open.
#include "tests/menu/MenuFixture.h"

#include "platform/engine/SceneObject.h"

using namespace menutest;

namespace {

using WindowShadeTest = MenuFixture;

// The steps build on each other, so their order matters: the fourth closes the coins window while
// the wheel from the third is still open, and the shade has to stay. The shade starts switched on
// with both windows closed, so the first step shows that it is also taken away at the start.
TEST_F(WindowShadeTest, TheShadeIsThereExactlyWhileOneOfItsWindowsIsOpen) {
    load(R"({"scene": "Menu", "objects": [
      {"name": "Windows", "components": [{"type": "WindowShade", "shade": "Windows/Shade",
                                          "windows": ["Windows/Coins", "Windows/Wheel"]}],
       "children": [{"name": "Shade", "active": true},
                    {"name": "Coins", "active": false},
                    {"name": "Wheel", "active": false}]}]})");
    engine::SceneObject& shade = object("Windows/Shade");
    struct Step {
        const char* what;
        const char* window;
        bool open;
        bool shaded;
    };
    for (const Step& step : {Step{"nothing open at the start", "Windows/Wheel", false, false},
                             Step{"the coins window opens", "Windows/Coins", true, true},
                             Step{"the wheel opens over it", "Windows/Wheel", true, true},
                             Step{"the coins window closes, the wheel stays", "Windows/Coins", false, true},
                             Step{"the wheel closes too", "Windows/Wheel", false, false}}) {
        SCOPED_TRACE(step.what);
        object(step.window).setActive(step.open);
        // The shade is given one frame to follow the windows before it is checked.
        play(1.0 / 60.0);
        EXPECT_EQ(shade.activeSelf(), step.shaded);
    }
}

} // namespace
