/*
 * Tests moving between scenes: filling fields from a file, deferred and immediate loads, objects
 * that outlive their scene, and a load that fails. The fixture writes two scenes that differ in
 * name only and a build list naming them, so the second scene brings its own copy of the component
 * that keeps itself. loadNow() switches inside the call, while loadScene() only asks, and the next
 * frame carries it out.
 */
#include "EngineFixture.h"
#include "TempDir.h"

using namespace enginetest;
using engine::Ref;
using engine::SceneObject;

namespace {

// Keeps its object across scene loads; a second copy met in a later scene removes itself.
class Keeper : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Keeper>& type) { type.field("notice", &Keeper::notice); }
    // Static, so it outlasts a test's engine; the fixture clears it before and after each test.
    static inline Keeper* instance = nullptr;
    engine::Template notice;
    int ticks = 0;

protected:
    void onCreate() override {
        // A second copy gives way before it registers anything. Without the return below it would
        // take over the instance and start a routine of its own.
        if (instance && instance->alive()) {
            object().destroy();
            return;
        }
        instance = this;
        scenes().keepAcrossLoads(object());
        startRoutine(tick());
    }
    void onDestroy() override {
        // The copy that gave way is destroyed too, and must not clear the pointer to the one that
        // stays.
        if (instance == this) {
            instance = nullptr;
        }
    }

private:
    engine::Routine tick() {
        for (;;) {
            co_await engine::wait::nextFrame();
            ++ticks;
        }
    }
};

class Pointer : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Pointer>& type) {
        type.field("target", &Pointer::target)
            .field("targets", &Pointer::targets)
            .field("count", &Pointer::count);
    }
    Ref<SceneObject> target;
    std::vector<Ref<HookRecorder>> targets;
    int count = 0;
};

class SceneLoadingTest : public ::testing::Test {
protected:
    SceneLoadingTest() {
        auto& types = engine::TypeRegistry::global();
        types.add<HookRecorder>();
        types.add<Keeper>();
        types.add<Pointer>();
        dir.write("build.json", R"({"scenes": [{"name": "First", "file": "first.json"},
                                              {"name": "Second", "file": "second.json"}]})");
        // A format for snprintf: %s takes the scene's name, and any other percent sign added here
        // would have to be doubled. B is inactive, so that references to inactive objects are
        // covered. "Level/B" starts at the scene's root, "./A" and "./B" at the object that holds
        // the component.
        const char* scene = R"({"scene": "%s", "templates": {
              "Notice": {"name": "Notice", "components": [{"type": "HookRecorder", "label": "notice"}]}},
            "objects": [
              {"name": "Controller", "components": [{"type": "Keeper", "notice": "Notice"}]},
              {"name": "Level", "children": [{"name": "A", "components": [{"type": "HookRecorder", "label": "a"}]},
                                               {"name": "B", "active": false,
                                                "components": [{"type": "HookRecorder", "label": "b"}]}],
               "components": [{"type": "Pointer", "target": "Level/B", "targets": ["./A", "./B"], "count": 2}]}]})";
        // A longer result would be cut off at 2047 characters and leave broken JSON, so the buffer
        // must grow with the text above.
        char buffer[2048];
        std::snprintf(buffer, sizeof buffer, scene, "First");
        dir.write("first.json", buffer);
        std::snprintf(buffer, sizeof buffer, scene, "Second");
        dir.write("second.json", buffer);
        engine.log().setConsoleEnabled(false);
        engine.scenes().loadBuildList(dir.path() / "build.json");
        Keeper::instance = nullptr;
    }
    // The body runs before the members go, so the pointer is already null when the engine is torn
    // down.
    ~SceneLoadingTest() override { Keeper::instance = nullptr; }

    // The engine takes its root from the directory and the recorder listens to the engine's log,
    // so they are declared in this order.
    TempDir dir;
    engine::Engine engine{{dir.path()}};
    engine::LogRecorder logged{engine.log()};
};

TEST_F(SceneLoadingTest, FieldsAndReferencesComeFromTheFile) {
    engine.scenes().loadNow(0);
    auto* pointer = engine.scenes().findFirst<Pointer>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->count, 2);
    EXPECT_EQ(pointer->target.get(), engine.scenes().findObject("Level/B"));
    ASSERT_EQ(pointer->targets.size(), 2u);
    // The file names an object, but the field holds a component, so the reference leads to the
    // HookRecorder on B.
    EXPECT_EQ(pointer->targets[1]->label, "b");
    EXPECT_FALSE(pointer->targets[1]->object().activeInHierarchy());
}

TEST_F(SceneLoadingTest, LoadsTakeEffectNextFrameAndKeptObjectsSurviveWithTheirRoutines) {
    engine.scenes().loadNow(0);
    engine.frame(1 / 60.f);
    Keeper* keeper = Keeper::instance;
    ASSERT_NE(keeper, nullptr);
    // A Ref and not a plain pointer, as it is read after the old scene is gone.
    Ref<SceneObject> oldLevel = engine.scenes().findObject("Level");

    ASSERT_TRUE(engine.scenes().loadScene("Second"));
    EXPECT_EQ(engine.scenes().activeScene()->name(), "First") << "deferred to the next frame";
    // Taken while the load is pending. The first of the two frames below switches scenes, and the
    // routine has to tick in that one as well to reach + 2.
    int ticksBefore = keeper->ticks;
    engine.frame(1 / 60.f);
    engine.frame(1 / 60.f);

    EXPECT_EQ(engine.scenes().activeScene()->name(), "Second");
    EXPECT_FALSE(oldLevel);
    EXPECT_EQ(Keeper::instance, keeper) << "the second copy removed itself";
    EXPECT_EQ(engine.scenes().findAll<Keeper>().size(), 1u);
    EXPECT_EQ(keeper->ticks, ticksBefore + 2) << "its routine kept running across the load";
}

TEST_F(SceneLoadingTest, TemplatesInstantiateIntoTheCurrentSceneAndOutliveTheirOwn) {
    engine.scenes().loadNow(0);
    engine.frame(1 / 60.f);
    // Copied out while the first scene is active. That scene is gone by the time instantiate() is
    // called, so the template must not depend on it.
    engine::Template notice = Keeper::instance->notice;
    engine.scenes().loadNow(1);
    SceneObject& made = engine.scenes().instantiate(notice);
    EXPECT_EQ(&made.scene(), engine.scenes().activeScene());
    EXPECT_EQ(made.getComponent<HookRecorder>()->label, "notice");
}

TEST_F(SceneLoadingTest, ABrokenSceneLeavesTheRunningOneAndIsReported) {
    engine.scenes().loadNow(0);
    // Overwritten after the build list was read, which works because the scene file itself is read
    // when the scene is loaded.
    dir.write("second.json",
              R"({"scene": "Second", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    // Since the load is deferred, the error arises inside frame() and has to be kept in
    // lastLoadError() instead of reaching the caller here.
    engine.scenes().loadScene(1);
    engine.frame(1 / 60.f);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "First");
    EXPECT_NE(engine.scenes().lastLoadError().find("no component type named \"Nope\""), std::string::npos);
}

} // namespace
