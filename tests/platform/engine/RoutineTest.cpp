/*
 * Tests coroutines that components run over several frames: when each kind of wait resumes, what
 * stops a routine and what an exception does. A test writes a routine as a lambda, starts it on
 * the fixture's one Runner and runs frames. mark() notes both the order of events, in the journal,
 * and the frame in which they happened, which frameOf() reads back. Waits in seconds follow scaled
 * game time, while frame waits count frames.
 */
#include "EngineFixture.h"

using namespace enginetest;
using engine::Routine;
namespace w = engine::wait;

namespace {

// Runs whatever routine the test hands it, writing its progress into the journal.
class Runner : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Runner>&) {}
};

class RoutineTest : public EngineTest {
protected:
    Runner& runner() {
        // Built on first use, so a test gets the same component from each call, and object() calls
        // this first to make sure the object exists.
        if (!runner_) {
            object_ = &engine.scenes().createObject("Runner");
            runner_ = &object_->addComponent<Runner>();
        }
        return *runner_;
    }
    engine::SceneObject& object() {
        runner();
        return *object_;
    }

    // Frame (1-based) at which the journal first got `entry`, or 0.
    std::int64_t frameOf(const std::string& entry) const {
        auto it = marks_.find(entry);
        return it == marks_.end() ? 0 : it->second;
    }
    void mark(const std::string& entry) {
        journal.push_back(entry);
        // emplace keeps the entry that is there, so a repeated mark still reports its first frame.
        marks_.emplace(entry, engine.time().frameCount());
    }

    std::map<std::string, std::int64_t> marks_;
    engine::SceneObject* object_ = nullptr;
    Runner* runner_ = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    // The lambda has a name because its captures live in the lambda object and not in the
    // coroutine: it must outlive the last resume, which a temporary in the startRoutine call would
    // not.
    auto routine = [this]() -> Routine {
        mark("before");
        co_await w::nextFrame();
        mark("after");
    };
    runner().startRoutine(routine());
    EXPECT_EQ(journal, (Journal{"before"}));
    frames(1);
    EXPECT_EQ(journal, (Journal{"before", "after"}));
}

TEST_F(RoutineTest, EachKindOfWaitResumesWhenItShould) {
    bool flag = false;
    auto seconds = [this]() -> Routine {
        co_await w::seconds(0.5);
        mark("seconds");
    };
    auto zero = [this]() -> Routine {
        co_await w::seconds(0.0);
        mark("zero");
    };
    auto until = [this, &flag]() -> Routine {
        co_await w::until([&flag] { return flag; });
        mark("until");
    };
    auto endOfFrame = [this]() -> Routine {
        co_await w::endOfFrame();
        mark("endOfFrame");
        co_await w::endOfFrame();
        mark("endOfFrame2");
    };
    runner().startRoutine(seconds());
    runner().startRoutine(zero());
    runner().startRoutine(until());
    runner().startRoutine(endOfFrame());
    auto alreadyTrue = [this]() -> Routine {
        co_await w::until([] { return true; });
        mark("until at once");
    };
    runner().startRoutine(alreadyTrue());

    // The flag is set after frame 10, so "until" resumes in frame 11. The 40 frames in all leave
    // room for the half second, which takes 0.5 * 60 = 30 frames.
    frames(10);
    flag = true;
    frames(30);
    EXPECT_EQ(frameOf("zero"), 1) << "a zero wait resumes in the next frame";
    EXPECT_EQ(frameOf("endOfFrame"), 1) << "started outside a frame: the first frame's end";
    EXPECT_EQ(frameOf("endOfFrame2"), 2);
    EXPECT_EQ(frameOf("until"), 11);
    EXPECT_EQ(frameOf("until at once"), 1) << "a condition that holds already is seen in the next frame";
    EXPECT_EQ(frameOf("seconds"), 30) << "0.5 s of game time at 60 frames per second";
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameSecondsButNotFrameWaits) {
    int framesSeen = 0;
    auto seconds = [this]() -> Routine {
        co_await w::seconds(0.1);
        mark("seconds");
    };
    auto counter = [&framesSeen]() -> Routine {
        for (;;) {
            co_await w::nextFrame();
            ++framesSeen;
        }
    };
    runner().startRoutine(seconds());
    runner().startRoutine(counter());
    engine.time().setTimeScale(0.0f);
    frames(120);
    EXPECT_EQ(frameOf("seconds"), 0);
    EXPECT_EQ(framesSeen, 120);
    engine.time().setTimeScale(1.0f);
    // The frozen 120 frames add nothing to the wait. At full speed 0.1 s takes 6 frames, which
    // gives frame 126; the seventh is spare.
    frames(7);
    EXPECT_EQ(frameOf("seconds"), 126);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsSwitchedOffOrRemovedButNotWhenOnlyDisabled) {
    int ticks = 0;
    auto ticking = [&ticks]() -> Routine {
        for (;;) {
            co_await w::nextFrame();
            ++ticks;
        }
    };
    runner().startRoutine(ticking());
    runner().setEnabled(false);
    frames(3);
    EXPECT_EQ(ticks, 3) << "disabling the component leaves its routines running";

    object().setActive(false);
    frames(3);
    // Switching on again must not revive the routine, so ticks stays at 3 through six more frames.
    object().setActive(true);
    frames(3);
    EXPECT_EQ(ticks, 3) << "switching the object off stopped it for good";

    // The component is still disabled here, and starting a routine on it works all the same. The
    // new routine ticks once, which makes 4, before the object is destroyed.
    runner().startRoutine(ticking());
    frames(1);
    object().destroy();
    frames(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatSwitchesItsOwnObjectOffEndsCleanly) {
    auto selfStopping = [this]() -> Routine {
        co_await w::nextFrame();
        // The routine is running when its own object stops it, so it cannot be torn down on the
        // spot; it goes on to its next co_await and is not resumed from there.
        object().setActive(false);
        mark("after switch-off"); // the step in progress still finishes
        co_await w::nextFrame();
        mark("never");
    };
    runner().startRoutine(selfStopping());
    frames(3);
    EXPECT_EQ(journal, (Journal{"after switch-off"}));
}

TEST_F(RoutineTest, AnExceptionInARoutineIsLoggedAndTheFrameGoesOn) {
    auto failing = []() -> Routine {
        co_await w::nextFrame();
        // Thrown while the scheduler resumes the routine, in the first frame. It must end this
        // routine alone, with a log entry naming the component type and the object.
        throw std::runtime_error("boom");
    };
    runner().startRoutine(failing());
    frames(2);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Error, "Runner.routine on \"Runner\": boom"));
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

} // namespace
