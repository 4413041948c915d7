/*
 * The order of work within one engine frame is pinned down by letting every participant write a
 * word into one journal. PhaseModule reports the module phases, FrameProbe the component hooks,
 * routines and delayed calls, and Doomed the moment of removal. A second test counts physics steps
 * for frames of different lengths. Code that moves a phase has to update the expected lists here.
 */
#include "EngineFixture.h"
#include "TempDir.h"

using namespace enginetest;

namespace {

class PhaseModule : public engine::Module {
public:
    explicit PhaseModule(Journal& journal) : journal_(journal) {}
    void pollInput(engine::Engine&) override { journal_.push_back("input"); }
    void beforeSceneChange(engine::Engine&) override { journal_.push_back("load"); }
    void stepWorld(engine::Engine&, float) override { journal_.push_back("world"); }
    void animate(engine::Engine&, float) override { journal_.push_back("animate"); }
    void draw(engine::Engine&) override { journal_.push_back("draw"); }

private:
    Journal& journal_;
};

// Lives in the scene file; on its first frame it sets up one of everything the frame runs.
class FrameProbe : public engine::Component {
public:
    static void describe(engine::TypeBuilder<FrameProbe>& type) { type.op("delayed", &FrameProbe::delayed); }
    // Static because the loader creates the component from the scene file, which leaves no way to
    // hand it a journal. It must be set before the scene loads, since the hooks write through it
    // without a check.
    static inline Journal* journal = nullptr;

    void delayed() { journal->push_back("invoke"); }

protected:
    void onCreate() override { journal->push_back("create"); }
    // Everything is requested in the same hook, so the journal shows when each request is
    // honoured: the end-of-frame routine and the removal still in this frame, the next-frame
    // routine and the call with delay 0 in the following one.
    void onStart() override {
        journal->push_back("start");
        startRoutine(nextFrame());
        startRoutine(endOfFrame());
        invokeLater("delayed", 0.0f);
        object().findChild("Doomed")->destroy();
    }
    void onPhysicsStep() override { journal->push_back("step"); }
    void onFrame() override { journal->push_back("frame"); }
    void onLateFrame() override { journal->push_back("late"); }

private:
    engine::Routine nextFrame() {
        co_await engine::wait::nextFrame();
        journal->push_back("routine");
    }
    engine::Routine endOfFrame() {
        co_await engine::wait::endOfFrame();
        journal->push_back("endOfFrame");
    }
};

class Doomed : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Doomed>&) {}

protected:
    // destroy() is called during start, but this entry comes last in the frame, which shows that
    // removal is put off until after drawing and the end-of-frame routines.
    void onDestroy() override { FrameProbe::journal->push_back("removed"); }
};

TEST(FrameOrder, EveryStepRunsInItsPlace) {
    engine::TypeRegistry::global().add<FrameProbe>();
    engine::TypeRegistry::global().add<Doomed>();
    TempDir dir;
    dir.write("build.json", R"({"scenes": [{"name": "Probe", "file": "probe.scene.json"}]})");
    dir.write("probe.scene.json", R"({"scene": "Probe", "objects": [
        {"name": "Probe", "components": [{"type": "FrameProbe"}],
         "children": [{"name": "Doomed", "components": [{"type": "Doomed"}]}]}]})");

    Journal journal;
    FrameProbe::journal = &journal;
    engine::Engine engine({dir.path()});
    engine.addModule(std::make_shared<PhaseModule>(journal));
    engine.scenes().loadBuildList(dir.path() / "build.json");
    // This only asks for the scene. Its objects are created inside the next frame, after "input"
    // and "load", so the journal is still empty here.
    ASSERT_TRUE(engine.scenes().loadScene("Probe"));

    engine.frame(0.02f); // one physics step per frame
    EXPECT_EQ(journal, (Journal{"input", "load", "create", "start", "step", "world", "frame", "animate",
                                "late", "draw", "endOfFrame", "removed"}));

    journal.clear();
    engine.frame(0.02f);
    // Without a scene change there is no "load", and create and start do not repeat. The routine
    // resumes before the delayed call, both between the frame hooks and animation.
    EXPECT_EQ(journal,
              (Journal{"input", "step", "world", "frame", "routine", "invoke", "animate", "late", "draw"}));
    // The journal is local to this test, so the static pointer is cleared before it goes out of
    // scope.
    FrameProbe::journal = nullptr;
}

TEST(FrameOrder, PhysicsStepsAsManyTimesAsGameTimeOwes) {
    engine::Engine engine;
    Journal journal;
    engine.addModule(std::make_shared<PhaseModule>(journal));
    engine.scenes().createScene("Empty");
    // stepWorld writes "world" once per physics step, so counting that word counts the steps.
    auto count = [&] { return std::count(journal.begin(), journal.end(), "world"); };

    engine.frame(0.05f);
    EXPECT_EQ(count(), 2) << "0.05 s owes two steps and keeps 0.01 s";
    // On its own 0.01 s is half a step; together with the 0.01 s kept from the previous frame it
    // makes the third.
    engine.frame(0.01f);
    EXPECT_EQ(count(), 3);
    engine.time().setTimeScale(0.0f);
    // At normal speed 0.1 s would owe five steps.
    engine.frame(0.1f);
    EXPECT_EQ(count(), 3) << "no steps while time stands still";
}

} // namespace
