/*
 * Tests how an animator's parameters are written and read: damped and plain floats, defaults,
 * triggers, and names or kinds that do not fit. The damped tests compare setFloat with the exact
 * curve of a critically damped spring, which a plain write must bring to rest. The remaining tests
 * misuse the animator and read the fixture's log, because a bad write is meant to leave a warning
 * and change nothing. No test here runs a frame: a write takes effect within the call.
 */
#include "AnimationFixture.h"

#include <cmath>
#include <vector>

using namespace animationtest;

namespace {

// A step from 0 to 1 damped over 0.1 s, after `seconds`: (1 + wt) e^(-wt) is left, w = 2 / 0.1.
float dampedStep(float seconds) {
    // Worked in double so that rounding here stays far below the test's tolerance of 1e-5. After
    // 0.1 s wt is 2 and the result is 1 - 3e^(-2), about 0.594.
    const double wt = 20.0 * seconds;
    return static_cast<float>(1.0 - (1.0 + wt) * std::exp(-wt));
}

// The splits listed below each add up to 0.2 s, where the exact value is 1 - 5e^(-4), about 0.908.
struct FrameSplit {
    const char* what;
    std::vector<float> frames; // seconds of each frame
};

class DampedFloatTest : public AnimationTest, public ::testing::WithParamInterface<FrameSplit> {};

TEST_P(DampedFloatTest, ReachesTheSameValueAfterTheSameTimeHoweverTheTimeIsSplit) {
    auto& animator = animatorPlaying(kWalker);
    float elapsed = 0.0f;
    for (float dt : GetParam().frames) {
        // The damped write moves the spring on by dt itself, so one call stands for one frame. A
        // step that only approximates the curve would end at a different value for 6 long frames
        // than for 24 short ones.
        animator.setFloat("Forward", 1.0f, 0.1f, dt);
        elapsed += dt;
    }
    EXPECT_NEAR(animator.getFloat("Forward"), dampedStep(elapsed), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Splits, DampedFloatTest,
                         ::testing::Values(FrameSplit{"30 fps", std::vector<float>(6, 1.0f / 30.0f)},
                                           FrameSplit{"120 fps", std::vector<float>(24, 1.0f / 120.0f)},
                                           FrameSplit{"uneven frames", {0.01f, 0.12f, 0.003f, 0.067f}},
                                           FrameSplit{"one long frame", {0.2f}}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // Test names may not hold spaces: "30 fps" becomes "30fps".
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(AnimationTest, DampedFloatMovesPartWayThenSettlesOnItsTarget) {
    auto& animator = animatorPlaying(kWalker);
    animator.setFloat("Forward", 1.0f, 0.1f, 0.1f);
    EXPECT_NEAR(animator.getFloat("Forward"), 0.594f, 1e-3f); // smooth, neither a jump nor stuck
    // One more second brings wt to 22, where what is left of the step is far below the tolerance.
    for (int i = 0; i < 60; ++i) {
        animator.setFloat("Forward", 1.0f, 0.1f, 1.0f / 60.0f);
    }
    EXPECT_NEAR(animator.getFloat("Forward"), 1.0f, 1e-4f);
}

TEST_F(AnimationTest, PlainWriteLandsAtOnceAndStopsTheSpring) {
    auto& animator = animatorPlaying(kWalker);
    animator.setFloat("Forward", 1.0f, 0.1f, 0.05f); // the spring now moves upward
    // The spring has reached about 0.264 and is rising at about 7.4 per second; this write must
    // clear that speed as well as set the value.
    animator.setFloat("Forward", 0.3f);
    EXPECT_FLOAT_EQ(animator.getFloat("Forward"), 0.3f);
    // Value and target are equal, so only leftover speed could move it. Had the speed been kept,
    // this step would end near 0.435.
    animator.setFloat("Forward", 0.3f, 0.1f, 0.05f); // no speed left over to overshoot with
    EXPECT_FLOAT_EQ(animator.getFloat("Forward"), 0.3f);
    // The spring's rate is 2 divided by the damping time, so a time of 0 needs its own path and
    // acts as a plain write.
    animator.setFloat("Forward", 0.8f, 0.0f, 0.05f); // no damping time: at once
    EXPECT_FLOAT_EQ(animator.getFloat("Forward"), 0.8f);
}

TEST_F(AnimationTest, ParametersStartAtTheirDefaults) {
    auto& animator = animatorPlaying(R"({"parameters": [{"name": "f", "type": "float", "default": 0.25},
        {"name": "b", "type": "bool", "default": true}, {"name": "t", "type": "trigger"}],
        "layers": [{"name": "L", "states": [{"name": "S", "length": 1}]}]})");
    EXPECT_FLOAT_EQ(animator.getFloat("f"), 0.25f);
    EXPECT_TRUE(animator.getBool("b"));
    // A trigger is read through getBool too, and starts unset.
    EXPECT_FALSE(animator.getBool("t"));
    animator.setTrigger("t");
    EXPECT_TRUE(animator.getBool("t"));
    animator.resetTrigger("t");
    EXPECT_FALSE(animator.getBool("t"));
}

TEST_F(AnimationTest, UnknownParameterIsWarnedOncePerNameAndAnimatorAndIgnored) {
    auto& santa = animatorPlaying(kWalker, "Santa");
    auto& cart = animatorPlaying(kWalker, "Cart");
    santa.setFloat("Forwrd", 1.0f);
    santa.setFloat("Forwrd", 1.0f, 0.1f, 0.02f);
    // Reading an unknown name gives 0 and adds no warning, as this name has already been reported
    // for Santa.
    EXPECT_FLOAT_EQ(santa.getFloat("Forwrd"), 0.0f);
    EXPECT_FLOAT_EQ(santa.getFloat("Forward"), 0.0f);
    santa.setBool("Crouch", true);
    cart.setFloat("Forwrd", 1.0f);

    // Santa's "Forwrd" counts once for two writes and a read, "Crouch" once, and Cart's "Forwrd"
    // once more because each animator keeps its own account.
    ASSERT_EQ(logged.count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning,
                                "Animator on \"Santa\": no parameter \"Forwrd\" in test.json; ignored"));
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, "Animator on \"Santa\": no parameter \"Crouch\""));
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, "Animator on \"Cart\": no parameter \"Forwrd\""));
}

// Nothing is converted between kinds: 1.0 does not turn "Sit" on. The same name is misused as a
// float and as a trigger, and both warnings must appear.
TEST_F(AnimationTest, ParameterOfAnotherKindIsWarnedAndLeftAlone) {
    auto& animator = animatorPlaying(kWalker);
    animator.setBool("Forward", true);
    animator.setFloat("Sit", 1.0f);
    animator.setTrigger("Sit");
    EXPECT_FLOAT_EQ(animator.getFloat("Forward"), 0.0f);
    EXPECT_FALSE(animator.getBool("Sit"));
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning,
                                "\"Forward\" is a float parameter in test.json, not a bool"));
    EXPECT_TRUE(
        logged.contains(engine::LogLevel::Warning, "\"Sit\" is a bool parameter in test.json, not a float"));
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning,
                                "\"Sit\" is a bool parameter in test.json, not a trigger"));
}

TEST_F(AnimationTest, AnimatorWithoutControllerWarnsAndReadsNothing) {
    auto& animator = engine.scenes().createObject("Bare").addComponent<engine::Animator>();
    animator.setBool("Walk", true);
    EXPECT_FALSE(animator.getBool("Walk"));
    // Asking for the state looks up layer 0, which is what brings the second warning below.
    EXPECT_EQ(animator.currentStateName(), "");
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, "Animator on \"Bare\": has no controller"));
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, "has no controller, so no layer 0"));
}

} // namespace
