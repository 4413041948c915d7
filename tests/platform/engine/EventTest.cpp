/*
 * Events are bound to handlers in two ways, in a scene file and in code, and raised to see which
 * handlers run and with what value. Clicker is both the sender and the target: its events are
 * fields that the loader fills, and its operations are what the bindings call by name. The scene
 * is loaded through a build list, as a game would do it.
 */
#include "EngineFixture.h"
#include "TempDir.h"

using namespace enginetest;

namespace {

class Clicker : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Clicker>& type) {
        type.field("clicked", &Clicker::clicked)
            .field("changed", &Clicker::changed)
            .op("take", &Clicker::take)
            .op("boom", &Clicker::boom);
    }
    engine::Event clicked;
    engine::EventOf<float> changed;
    std::vector<float> taken;
    void take(float v) { taken.push_back(v); }
    void boom() { throw std::runtime_error("handler failed"); }
};

TEST(EventTest, SceneBindingsPassTheirOwnArgumentOrTheEventsAndAFailingHandlerDoesNotStopTheRest) {
    // The type has to be registered before the scene is loaded, because the file refers to it by
    // name.
    engine::TypeRegistry::global().add<Clicker>();
    TempDir dir;
    dir.write("build.json", R"({"scenes": [{"name": "S", "file": "s.json"}]})");
    // boom is listed before take, so take is reached only if the exception from boom is contained.
    // The binding with "arg" passes its own 3, while the one on changed has none and passes on the
    // value of the event.
    dir.write("s.json", R"({"scene": "S", "objects": [{"name": "Button", "components": [{"type": "Clicker",
        "clicked": [{"target": "Button", "component": "Clicker", "call": "boom"},
                    {"target": "Button", "component": "Clicker", "call": "take", "arg": 3}],
        "changed": [{"target": "Button", "component": "Clicker", "call": "take"}]}]}]})");
    engine::Engine engine({dir.path()});
    engine.log().setConsoleEnabled(false);
    engine::LogRecorder logged(engine.log());
    engine.scenes().loadBuildList(dir.path() / "build.json");
    engine.scenes().loadNow(0);
    auto* clicker = engine.scenes().findFirst<Clicker>();
    int codeListener = 0;
    int id = clicker->clicked.addListener([&] { ++codeListener; });

    clicker->clicked.raise();
    clicker->changed.raise(0.25f);
    // Removes the listener added in code by its id; the bindings from the file stay and run again
    // at the next raise.
    clicker->clicked.removeListener(id);
    clicker->clicked.raise();

    // In order: 3 from the first click, 0.25 from changed, and 3 from the second click. The
    // listener in code saw just the first click.
    EXPECT_EQ(clicker->taken, (std::vector<float>{3.0f, 0.25f, 3.0f}));
    EXPECT_EQ(codeListener, 1);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Error, "Clicker.boom on \"Button\": handler failed"));
}

} // namespace
