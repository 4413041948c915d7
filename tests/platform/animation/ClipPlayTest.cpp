// What an animator shows on a model: the clips of its states, blend trees along a float, cross-fades
// on transitions and per-state speed, all without changing the state machine or its root motion.

#include "AnimationFixture.h"

#include "platform/animation/BlendTree.h"

#include <map>
#include <string>

using namespace animationtest;

namespace {

using engine::ClipPlay;

struct BlendCase {
    float value;
    std::vector<float> weights;
};

TEST(BlendTreeTest, TheTwoPointsAroundTheValueShareItByDistance) {
    engine::BlendTree tree;
    tree.points = {{"Idle", 0.0f}, {"Walk", 0.5f}, {"Run", 1.0f}};
    const std::vector<BlendCase> cases = {
        {-1.0f, {1, 0, 0}},      {0.0f, {1, 0, 0}}, {0.25f, {0.5f, 0.5f, 0}}, {0.5f, {0, 1, 0}},
        {0.8f, {0, 0.4f, 0.6f}}, {1.0f, {0, 0, 1}}, {2.0f, {0, 0, 1}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE("Forward " + std::to_string(c.value));
        const std::vector<float> weights = tree.weights(c.value);
        ASSERT_EQ(weights.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(weights[i], c.weights[i], 1e-6f) << tree.points[i].clip;
        }
    }
}

// Grounded blends Idle, Walk and Run along Forward in cycles of 1 s; Sitting plays "Sit" at twice its
// pace and fades in over 0.2 s; Waving plays its own name's clip.
constexpr const char* kRider = R"({
  "parameters": [{"name": "Forward", "type": "float"}, {"name": "Sit", "type": "bool"}, {"name": "Wave", "type": "bool"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Grounded", "length": 1.0,
     "rootMotion": {"velocity": [0, 0, 3], "scaledBy": "Forward", "clamp": [0, 1]},
     "blend": {"parameter": "Forward", "clips": [{"clip": "Idle", "at": 0}, {"clip": "Walk", "at": 0.5}, {"clip": "Run", "at": 1}]}},
    {"name": "Sitting", "length": 2.0, "loop": false, "clip": "Sit", "speed": 2},
    {"name": "Waving", "length": 1.0},
    {"name": "Resting", "length": 1.0, "clip": null}],
   "transitions": [
    {"from": "Grounded", "to": "Sitting", "when": [{"parameter": "Sit", "equals": true}], "duration": 0.2},
    {"from": "Sitting", "to": "Waving", "when": [{"parameter": "Wave", "equals": true}]},
    {"from": "Waving", "to": "Resting", "when": [{"parameter": "Wave", "equals": false}], "duration": 0.5}]}]
})";

class ClipPlayTest : public AnimationTest {
protected:
    std::vector<ClipPlay> plays(const engine::Animator& animator) {
        std::vector<ClipPlay> out;
        animator.collectPlays(0, out);
        return out;
    }
};

TEST_F(ClipPlayTest, ABlendTreeShowsItsTwoNearestClipsInStep) {
    engine::Animator& rider = animatorPlaying(kRider);
    rider.setFloat("Forward", 0.75f);
    rider.update(1.5f);
    const std::vector<ClipPlay> shown = plays(rider);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].clip, "Walk");
    EXPECT_FLOAT_EQ(shown[0].weight, 0.5f);
    EXPECT_EQ(shown[1].clip, "Run");
    EXPECT_FLOAT_EQ(shown[1].weight, 0.5f);
    // One and a half cycles of the state: each clip is halfway through its second play.
    for (const ClipPlay& play : shown) {
        EXPECT_TRUE(play.inCycles);
        EXPECT_DOUBLE_EQ(play.time, 1.5);
        EXPECT_TRUE(play.named);
    }
    // Root motion is still the state's velocity: 3 m/s × 0.75 for 1.5 s.
    EXPECT_NEAR(rider.deltaPosition().z, 3.375f, 1e-5f);
}

TEST_F(ClipPlayTest, ATransitionWithADurationCrossFadesWhatIsShownButSwitchesTheStateAtOnce) {
    engine::Animator& rider = animatorPlaying(kRider);
    rider.update(0.3f);
    rider.setBool("Sit", true);
    rider.update(0.1f); // the transition fires at the end of this update
    EXPECT_EQ(rider.currentStateName(), "Sitting");

    struct Step {
        float seconds;
        float sitWeight; // the rest goes to the state left, Grounded (Idle at Forward 0)
    };
    for (const Step& step : {Step{0.0f, 0.0f}, Step{0.05f, 0.25f}, Step{0.1f, 0.75f}, Step{0.05f, 1.0f}}) {
        rider.update(step.seconds);
        const std::vector<ClipPlay> shown = plays(rider);
        SCOPED_TRACE("Sitting's weight " + std::to_string(step.sitWeight));
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].clip, "Sit");
        EXPECT_NEAR(shown[0].weight, step.sitWeight, 1e-5f);
        if (step.sitWeight < 1.0f) {
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_EQ(shown[1].clip, "Idle");
            EXPECT_NEAR(shown[1].weight, 1.0f - step.sitWeight, 1e-5f);
        } else {
            EXPECT_EQ(shown.size(), 1u);
        }
    }
    // Sitting plays at twice the pace: 0.2 s in is 0.4 s of its clip and a fifth of its length.
    EXPECT_NEAR(plays(rider)[0].time, 0.4, 1e-6);
    EXPECT_NEAR(rider.normalizedTime(), 0.2f, 1e-6f);

    // A transition without a duration cuts straight to the new state's clip, its own name.
    rider.setBool("Wave", true);
    rider.update(0.02f);
    const std::vector<ClipPlay> shown = plays(rider);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].clip, "Waving");
    EXPECT_FALSE(shown[0].named);
    EXPECT_FLOAT_EQ(shown[0].weight, 1.0f);

    // Into a state that shows no clip: the state left fades out over what lies beneath, then nothing.
    rider.setBool("Wave", false);
    rider.update(0.02f);
    rider.update(0.25f);
    const std::vector<ClipPlay> fading = plays(rider);
    ASSERT_EQ(fading.size(), 1u);
    EXPECT_EQ(fading[0].clip, "Waving");
    EXPECT_NEAR(fading[0].weight, 0.5f, 1e-5f);
    rider.update(0.25f);
    EXPECT_TRUE(plays(rider).empty());
}

// Resting shows no clip (the animators beneath keep the pose); Waving fades in over it.
constexpr const char* kResting = R"({
  "parameters": [{"name": "Wave", "type": "bool"}],
  "layers": [{"name": "Base", "states": [{"name": "Resting", "length": 1.0, "clip": null}, {"name": "Waving", "length": 1.0}],
   "transitions": [{"from": "Resting", "to": "Waving", "when": [{"parameter": "Wave", "equals": true}], "duration": 0.2}]}]
})";

TEST_F(ClipPlayTest, AStateWithANullClipShowsNothingAndFadesOutAsNothing) {
    engine::Animator& resting = animatorPlaying(kResting);
    resting.update(0.5f);
    EXPECT_TRUE(plays(resting).empty());
    resting.setBool("Wave", true);
    resting.update(0.1f);
    resting.update(0.1f);
    const std::vector<ClipPlay> shown = plays(resting);
    ASSERT_EQ(shown.size(), 1u); // only the state faded into
    EXPECT_EQ(shown[0].clip, "Waving");
    EXPECT_NEAR(shown[0].weight, 0.5f, 1e-5f);
}

// Walking fades in over 0.4 s, Waving over 0.2 s; each state plays its own name's clip.
constexpr const char* kInterrupted = R"({
  "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Wave", "type": "bool"}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1.0}, {"name": "Walking", "length": 1.0},
                                          {"name": "Waving", "length": 1.0}],
   "transitions": [
    {"from": "Idle", "to": "Walking", "when": [{"parameter": "Walk", "equals": true}], "duration": 0.4},
    {"from": "Walking", "to": "Waving", "when": [{"parameter": "Wave", "equals": true}], "duration": 0.2}]}]
})";

TEST_F(ClipPlayTest, AFadeInterruptedByAnotherFadesOutThePoseItHadReached) {
    engine::Animator& walker = animatorPlaying(kInterrupted);
    const auto weightsOf = [&](engine::Animator& animator) {
        std::map<std::string, float> weights; // each clip's weight over all its plays
        for (const ClipPlay& play : plays(animator)) {
            weights[std::string(play.clip)] += play.weight;
        }
        return weights;
    };
    const auto expectWeights = [&](const std::map<std::string, float>& expected) {
        const std::map<std::string, float> shown = weightsOf(walker);
        for (const auto& [clip, weight] : expected) {
            EXPECT_NEAR(shown.count(clip) ? shown.at(clip) : 0.0f, weight, 1e-5f) << clip;
        }
        for (const auto& [clip, weight] : shown) {
            EXPECT_TRUE(expected.count(clip)) << clip << " is shown at " << weight;
        }
    };
    walker.setBool("Walk", true);
    walker.update(0.1f); // Idle → Walking starts
    walker.update(0.2f);
    expectWeights({{"Walking", 0.5f}, {"Idle", 0.5f}});

    walker.setBool("Wave", true);
    walker.update(0.0f); // Walking → Waving halfway through the first fade: the pose stays as it was
    EXPECT_EQ(walker.currentStateName(), "Waving");
    expectWeights({{"Waving", 0.0f}, {"Walking", 0.5f}, {"Idle", 0.5f}});
    walker.update(0.1f);
    expectWeights({{"Waving", 0.5f}, {"Walking", 0.25f}, {"Idle", 0.25f}});
    // The states left keep playing at their own pace while they fade.
    for (const ClipPlay& play : plays(walker)) {
        EXPECT_NEAR(play.time,
                    play.clip == "Idle"      ? 0.4
                    : play.clip == "Walking" ? 0.3
                                             : 0.1,
                    1e-6)
            << play.clip;
    }
    walker.update(0.1f);
    expectWeights({{"Waving", 1.0f}});
}

// Any state goes to any other on its trigger, fading over 0.3 s.
constexpr const char* kRestless = R"({
  "parameters": [{"name": "A", "type": "trigger"}, {"name": "B", "type": "trigger"}, {"name": "C", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "A", "length": 1.0}, {"name": "B", "length": 1.0}, {"name": "C", "length": 1.0}],
   "transitions": [{"from": "*", "to": "A", "when": [{"parameter": "A"}], "duration": 0.3},
                   {"from": "*", "to": "B", "when": [{"parameter": "B"}], "duration": 0.3},
                   {"from": "*", "to": "C", "when": [{"parameter": "C"}], "duration": 0.3}]}]
})";

TEST_F(ClipPlayTest, FadesInterruptedAgainAndAgainStayBoundedAndWhole) {
    engine::Animator& restless = animatorPlaying(kRestless);
    const char* triggers[] = {"B", "C", "A", "B", "C", "A", "B", "C"};
    for (const char* trigger : triggers) {
        SCOPED_TRACE(trigger);
        restless.setTrigger(trigger);
        restless.update(0.05f);
        const std::vector<ClipPlay> shown = plays(restless);
        EXPECT_LE(shown.size(), 5u) << "the current state and at most four fading";
        float total = 0.0f;
        for (const ClipPlay& play : shown) {
            total += play.weight;
        }
        EXPECT_NEAR(total, 1.0f, 1e-5f);
    }
    restless.update(0.3f);
    ASSERT_EQ(plays(restless).size(), 1u);
    EXPECT_EQ(plays(restless)[0].clip, "C");
}

} // namespace
