/*
 * Checks the rules by which an animator moves between states, using small controllers given as
 * JSON text. Tests write parameters, call update with a chosen time step, then read the state
 * name, the normalised time or the trigger. A write changes nothing until the next update, so the
 * number and length of the updates are part of each test. The table of cases covers the kinds of
 * condition, and the single tests cover triggers, exit times, layers, transition priority and clip
 * time.
 */
#include "AnimationFixture.h"

#include <functional>

using namespace animationtest;

namespace {

struct TransitionCase {
    const char* what;
    // The last write is left for the test's own update to act on, so a case that needs an earlier
    // state has to run the update that enters it.
    std::function<void(engine::Animator&)> before; // parameter writes, between updates
    const char* expected;
};

class TransitionTest : public AnimationTest, public ::testing::WithParamInterface<TransitionCase> {};

// Each case gets a fresh animator in its default state, and one 0.1 s update after the writes
// decides the result.
TEST_P(TransitionTest, FollowsItsConditions) {
    auto& animator = animatorPlaying(kWalker);
    GetParam().before(animator);
    animator.update(0.1f);
    EXPECT_EQ(animator.currentStateName(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, TransitionTest,
    ::testing::Values(
        TransitionCase{"nothing set stays in the default state", [](engine::Animator&) {}, "Idle"},
        TransitionCase{"float greater", [](engine::Animator& a) { a.setFloat("Forward", 0.5f); }, "Walk"},
        TransitionCase{"float not greater", [](engine::Animator& a) { a.setFloat("Forward", 0.1f); }, "Idle"},
        TransitionCase{"float less",
                       [](engine::Animator& a) {
                           a.setFloat("Forward", 0.5f);
                           // Enters Walk first. From Idle, a Forward of 0.05 would stay in Idle
                           // anyway and the "less" condition would go untested.
                           a.update(0.1f);
                           a.setFloat("Forward", 0.05f);
                       },
                       "Idle"},
        TransitionCase{"bool equals true", [](engine::Animator& a) { a.setBool("Sit", true); }, "Sitting"},
        TransitionCase{"bool equals false",
                       [](engine::Animator& a) {
                           a.setBool("Sit", true);
                           // Sits down first, for the same reason: only from Sitting does a false
                           // Sit cause a transition.
                           a.update(0.1f);
                           a.setBool("Sit", false);
                       },
                       "Idle"},
        TransitionCase{"trigger set, from any state",
                       [](engine::Animator& a) {
                           a.setFloat("Forward", 1.0f);
                           // Leaves the default state, so the jump is shown to start from Walk and
                           // not just from Idle.
                           a.update(0.1f);
                           a.setTrigger("Jump");
                       },
                       "Jump"},
        TransitionCase{"trigger reset before the update",
                       [](engine::Animator& a) {
                           a.setTrigger("Jump");
                           // No update runs between set and reset, so the trigger is gone before
                           // any transition could take it.
                           a.resetTrigger("Jump");
                       },
                       "Idle"}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

TEST_F(AnimationTest, TriggerIsConsumedByTheTransitionItFires) {
    auto& animator = animatorPlaying(kWalker);
    animator.setTrigger("Jump");
    animator.update(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Jump");
    // getBool on a trigger tells whether it is still pending.
    EXPECT_FALSE(animator.getBool("Jump"));
}

TEST_F(AnimationTest, TriggerWaitsWhileNoTransitionCanTakeIt) {
    // From any state never re-enters the playing state, so a second jump waits for the first to end.
    auto& animator = animatorPlaying(kWalker);
    animator.setTrigger("Jump");
    animator.update(0.1f);
    // Jump is already playing, so this one stays pending through the next update.
    animator.setTrigger("Jump");
    animator.update(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Jump");
    EXPECT_TRUE(animator.getBool("Jump"));
    // Jump was entered at time 0 and has played 0.1 s, so 0.4 s more completes its 0.5 s. The
    // pending trigger is not taken in this update, because the layer has spent its one transition
    // on returning to Idle.
    animator.update(0.4f); // the clip ends: back to Idle
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.update(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Jump");
    EXPECT_FALSE(animator.getBool("Jump"));
}

TEST_F(AnimationTest, ExitTimeWaitsForTheClipToReachIt) {
    auto& animator = animatorPlaying(kWalker);
    animator.setTrigger("Jump");
    animator.update(0.1f); // enters Jump (0.5 s, exits at its end)
    // 0.45 of 0.5 s is a normalised time of 0.9, still short of the end. The 0.05 s after it makes
    // 1.0 and opens the exit.
    animator.update(0.45f);
    EXPECT_EQ(animator.currentStateName(), "Jump");
    animator.update(0.05f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(AnimationTest, EachLayerTakesAtMostOneTransitionPerUpdate) {
    auto& animator = animatorPlaying(R"({"parameters": [{"name": "Go", "type": "bool"}],
        "layers": [{"name": "L", "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1},
                                            {"name": "C", "length": 1}],
          "transitions": [{"from": "A", "to": "B", "when": [{"parameter": "Go", "equals": true}]},
                          {"from": "B", "to": "C", "when": [{"parameter": "Go", "equals": true}]}]},
          {"name": "Upper", "default": "Y", "states": [{"name": "X", "length": 1}, {"name": "Y", "length": 1}],
          "transitions": [{"from": "Y", "to": "X", "when": [{"parameter": "Go", "equals": true}]}]}]})");
    animator.setBool("Go", true);
    animator.update(0.1f);
    // Go is a bool and stays true, so B's own transition is already open, yet C has to wait for
    // the next update. The upper layer moves in this same update, so the limit counts for each
    // layer separately.
    EXPECT_EQ(animator.currentStateName(0), "B");
    EXPECT_EQ(animator.currentStateName(1), "X");
    animator.update(0.1f);
    EXPECT_EQ(animator.currentStateName(0), "C");
}

TEST_F(AnimationTest, FirstTransitionInFileOrderWinsAndAnyStateComesFirst) {
    auto& animator = animatorPlaying(R"({"parameters": [{"name": "Go", "type": "bool"}],
        "layers": [{"name": "L", "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1},
                                            {"name": "C", "length": 1}, {"name": "D", "length": 1}],
          "transitions": [{"from": "A", "to": "B", "when": [{"parameter": "Go", "equals": true}]},
                          {"from": "A", "to": "C", "when": [{"parameter": "Go", "equals": true}]},
                          {"from": "*", "to": "D", "when": [{"parameter": "Go", "equals": true}]}]}]})");
    animator.setBool("Go", true);
    animator.update(0.1f);
    // The transition from "*" is written last and still beats both transitions from A, so moving
    // it within the file would not change its priority over them.
    EXPECT_EQ(animator.currentStateName(), "D");
}

TEST_F(AnimationTest, NormalisedTimeOfALoopingStateKeepsGrowing) {
    auto& animator = animatorPlaying(kWalker);
    animator.setFloat("Forward", 1.0f);
    // Transitions are tested even when no time passes, which enters the state without using up any
    // of its clip.
    animator.update(0.0f); // enters Walk, a 2 s loop
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.0f);
    animator.update(2.5f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.25f); // a quarter into the second loop
}

TEST_F(AnimationTest, NormalisedTimeOfAOnceOnlyStateStopsAtOne) {
    auto& animator = animatorPlaying(kWalker);
    animator.setBool("Sit", true);
    animator.update(0.0f); // enters Sitting, 4 s, played once
    animator.update(1.0f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
    // 1 s + 5 s is 1.5 times the clip, but the value is held at 1. Sitting stays the current
    // state, because the end of its clip alone does not leave it while Sit is true.
    animator.update(5.0f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.0f);
    EXPECT_EQ(animator.currentStateName(), "Sitting");
}

TEST_F(AnimationTest, EnteringAStateStartsItFromItsBeginning) {
    auto& animator = animatorPlaying(kWalker);
    animator.update(0.7f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.7f); // Idle, a 1 s loop
    animator.setFloat("Forward", 1.0f);
    // The 0.3 s are not carried into Walk, which begins at 0. Tests that measure clip time
    // therefore count from the update after the one that enters the state.
    animator.update(0.3f);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.0f);
}

TEST_F(AnimationTest, UnknownLayerIsWarnedAndReadsEmpty) {
    auto& animator = animatorPlaying(kWalker);
    EXPECT_EQ(animator.currentStateName(3), "");
    EXPECT_FLOAT_EQ(animator.normalizedTime(3), 0.0f);
    // Two reads of the missing layer give a single warning, so polling it does not fill the log.
    EXPECT_EQ(logged.count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, "has no layer 3 (test.json has 1)"));
}

} // namespace
