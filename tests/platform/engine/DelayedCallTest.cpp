/*
 * Operations scheduled by name with invokeLater are followed over frames of 1/60 s. A HookRecorder
 * is the caller, and its journal shows how often the operation really ran. Delays count game time,
 * and they outlast disabling but not removal.
 */
#include "EngineFixture.h"

using namespace enginetest;

namespace {

class DelayedCallTest : public EngineTest {
protected:
    DelayedCallTest() {
        object = &engine.scenes().createObject("Caller");
        caller = &recorder(*object, "c", false);
        // Lets the start-up hooks run before the journal is cleared, so the tests begin with an
        // empty one.
        frames(1);
        journal.clear();
    }
    int marks() const { return static_cast<int>(std::count(journal.begin(), journal.end(), "c.mark")); }

    engine::SceneObject* object;
    HookRecorder* caller;
};

TEST_F(DelayedCallTest, RunsTheNamedOperationAfterItsGameTime) {
    caller->invokeLater("mark", 0.5f);
    EXPECT_TRUE(caller->isInvoking("mark"));
    // 0.5 s is 30 frames, so the call must still be waiting after 29.
    frames(29);
    EXPECT_EQ(marks(), 0);
    frames(1);
    EXPECT_EQ(marks(), 1);
    EXPECT_FALSE(caller->isInvoking("mark"));
}

TEST_F(DelayedCallTest, UnknownNameIsAnErrorAndNothingIsScheduled) {
    caller->invokeLater("nosuch", 0.1f);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Error, "no operation named \"nosuch\""));
    EXPECT_FALSE(caller->isInvoking("nosuch"));
}

TEST_F(DelayedCallTest, FreezesWithTimeScaleZero) {
    caller->invokeLater("mark", 0.1f);
    engine.time().setTimeScale(0.0f);
    frames(100);
    EXPECT_EQ(marks(), 0);
    engine.time().setTimeScale(1.0f);
    // 0.1 s is 6 frames, and the full 6 are needed because the 100 frozen frames counted for
    // nothing.
    frames(6);
    EXPECT_EQ(marks(), 1);
}

TEST_F(DelayedCallTest, KeepsRunningWhileDisabledOrInactiveAndIsDroppedOnRemoval) {
    caller->invokeLater("mark", 0.1f);
    caller->setEnabled(false);
    object->setActive(false);
    frames(10);
    EXPECT_EQ(marks(), 1);

    caller->invokeLater("mark", 0.1f);
    caller->destroy();
    frames(10);
    // Still 1 from the first half: the second call was dropped with its component. The caller
    // pointer must not be used after this removal.
    EXPECT_EQ(marks(), 1);
}

TEST_F(DelayedCallTest, CancelDropsOnlyThatOperation) {
    caller->invokeLater("mark", 0.1f);
    caller->cancelInvoke("other");
    EXPECT_TRUE(caller->isInvoking("mark"));
    caller->cancelInvoke("mark");
    frames(10);
    EXPECT_EQ(marks(), 0);
}

} // namespace
