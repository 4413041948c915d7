/*
 * Tests how far a playing state moves its object and who applies that movement. Each frame the
 * animator works out a displacement from the state's velocity, the Forward parameter and the
 * scaled frame time. It then either hands this to a component that overrides onRootMotion or moves
 * the transform itself. Two small components stand for the two situations, and turnedWalker()
 * gives most tests the same start. The last tests check which animators are played at all.
 */
#include "AnimationFixture.h"

#include <gmock/gmock.h>

#include <vector>

using namespace animationtest;

namespace {

// Compares whole vectors by the length of their difference and prints the actual one when a match
// fails.
MATCHER_P(Near, expected, "") {
    *result_listener << "is (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return glm::length(arg - expected) < 1e-5f;
}

// Takes the root motion over and writes down each displacement it is handed.
class RootMotionTaker : public engine::Component {
public:
    static void describe(engine::TypeBuilder<RootMotionTaker>&) {}
    std::vector<engine::Vec3> received;

protected:
    // Copies the value during the hand-over, since the next frame replaces it. It never touches
    // the transform, so any movement seen in a test comes from the animator.
    void onRootMotion(engine::Animator& animator) override { received.push_back(animator.deltaPosition()); }
};

// Has hooks of its own but leaves root motion to the animator.
class Bystander : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Bystander>&) {}
    int frames = 0;

protected:
    void onFrame() override { ++frames; }
};

// The walker is turned so that a displacement left in local space would show up along z and fail
// the checks along x.
class RootMotionTest : public AnimationTest {
protected:
    // A walker turned a quarter to the right (its forward is world +x), walking at half speed.
    engine::Animator& turnedWalker() {
        auto& animator = animatorPlaying(kWalker);
        animator.transform().setEulerAngles({0, 90, 0});
        animator.setApplyRootMotion(true);
        animator.setFloat("Forward", 0.5f);
        // Forward is set first so that this frame can make the transition. With no time passing,
        // Walk starts at time 0 and nothing has moved yet.
        engine.frame(0.0f); // components start; the walker enters Walk
        return animator;
    }
};

TEST_F(RootMotionTest, DisplacementIsSpeedTimesBlendTimesTimeInWorldSpaceAndGoesToTheTaker) {
    auto& animator = turnedWalker();
    auto& taker = animator.object().addComponent<RootMotionTaker>();
    engine.frame(0.0f); // the taker starts
    engine.frame(0.1f);
    // 2 m/s at half blend for 0.1 s is 0.1 m along x.
    const engine::Vec3 expected{2.0f * 0.5f * 0.1f, 0, 0};
    EXPECT_THAT(animator.deltaPosition(), Near(expected));
    ASSERT_FALSE(taker.received.empty());
    // Only the last hand-over is compared, as the frame of no length may have brought one as well.
    EXPECT_THAT(taker.received.back(), Near(expected));
    EXPECT_THAT(animator.transform().position(), Near(engine::Vec3(0.0f))); // the taker moves, not us
}

TEST_F(RootMotionTest, BlendParameterIsHeldWithinItsRange) {
    auto& animator = turnedWalker();
    animator.setFloat("Forward", 3.0f);
    engine.frame(0.1f);
    // Forward counts as 1, giving 2 × 1 × 0.1 = 0.2 m; unclamped it would be 0.6 m.
    EXPECT_THAT(animator.deltaPosition(), Near(engine::Vec3(0.2f, 0, 0)));
}

TEST_F(RootMotionTest, AnimatorMovesTheObjectWhenNoComponentTakesTheMotion) {
    auto& animator = turnedWalker();
    animator.object().addComponent<Bystander>();
    frames(3, 0.1f);
    EXPECT_THAT(animator.transform().position(), Near(engine::Vec3(0.3f, 0, 0)));
}

TEST_F(RootMotionTest, RootMotionOffMovesNothingButStillMeasuresTheDisplacement) {
    auto& animator = turnedWalker();
    auto& taker = animator.object().addComponent<RootMotionTaker>();
    // Switched off before the taker has had a frame, so not even a first hand-over may reach it.
    animator.setApplyRootMotion(false);
    frames(3, 0.1f);
    // The displacement is that of the last frame alone, 0.1 m, not the sum of three.
    EXPECT_THAT(animator.deltaPosition(), Near(engine::Vec3(0.1f, 0, 0)));
    EXPECT_TRUE(taker.received.empty());
    EXPECT_THAT(animator.transform().position(), Near(engine::Vec3(0.0f)));
}

TEST_F(RootMotionTest, MotionOnceTakenStaysWithTheComponentsWhileTheTakerIsDisabled) {
    auto& animator = turnedWalker();
    auto& taker = animator.object().addComponent<RootMotionTaker>();
    engine.frame(0.1f); // the taker starts and takes its first hand-over
    // A disabled taker gets no more hand-overs, but the animator must not step in and move the
    // object: the count stays at 1 and the position at the origin.
    taker.setEnabled(false);
    frames(3, 0.1f);
    EXPECT_EQ(taker.received.size(), 1u);
    EXPECT_THAT(animator.transform().position(), Near(engine::Vec3(0.0f)));
}

TEST_F(RootMotionTest, StateWithoutRootMotionMovesNothing) {
    auto& animator = turnedWalker();
    animator.setFloat("Forward", 0.0f);
    frames(3, 0.1f); // back to Idle, which stands still
    EXPECT_THAT(animator.deltaPosition(), Near(engine::Vec3(0.0f)));
}

// The expected time is 0.1 s × speed × time scale, with a negative speed taken as 0.
struct PlaybackCase {
    const char* what;
    float speed;
    float timeScale;
    float expectedSeconds; // of playback after one frame of 0.1 s
};

class PlaybackSpeedTest : public RootMotionTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(PlaybackSpeedTest, ScalesTimeAndDisplacementAlike) {
    auto& animator = turnedWalker();
    animator.setSpeed(GetParam().speed);
    engine.time().setTimeScale(GetParam().timeScale);
    engine.frame(0.1f);
    const float seconds = GetParam().expectedSeconds;
    // At double speed 0.2 s of a 2 s loop is 0.1.
    EXPECT_FLOAT_EQ(animator.normalizedTime(), seconds / 2.0f); // Walk is a 2 s loop
    EXPECT_THAT(animator.deltaPosition(), Near(engine::Vec3(2.0f * 0.5f * seconds, 0, 0)));
    // Position and displacement agree because this is the only frame so far in which time has
    // passed.
    EXPECT_THAT(animator.transform().position(), Near(engine::Vec3(2.0f * 0.5f * seconds, 0, 0)));
}

// With no name generator googletest numbers these cases, so the labels may hold spaces.
INSTANTIATE_TEST_SUITE_P(Speeds, PlaybackSpeedTest,
                         ::testing::Values(PlaybackCase{"normal", 1.0f, 1.0f, 0.1f},
                                           PlaybackCase{"double", 2.0f, 1.0f, 0.2f},
                                           PlaybackCase{"stopped", 0.0f, 1.0f, 0.0f},
                                           PlaybackCase{"below zero counts as zero", -1.0f, 1.0f, 0.0f},
                                           PlaybackCase{"half game time", 1.0f, 0.5f, 0.05f},
                                           PlaybackCase{"game time stopped", 1.0f, 0.0f, 0.0f}));

// Covers both ways of being off: the component disabled and the object inactive. Idle lasts 1 s,
// so normalised time equals seconds here. After the two frames off, the clips go on from 0.1 to
// 0.2; catching up on the missed time would give 0.4.
TEST_F(AnimationTest, OnlyActiveEnabledAnimatorsPlayAndTheyResumeWhereTheyStopped) {
    auto& disabled = animatorPlaying(kWalker, "Disabled");
    auto& hidden = animatorPlaying(kWalker, "Hidden");
    engine.frame(0.1f);
    disabled.setEnabled(false);
    hidden.object().setActive(false);
    frames(2, 0.1f);
    EXPECT_FLOAT_EQ(disabled.normalizedTime(), 0.1f);
    EXPECT_FLOAT_EQ(hidden.normalizedTime(), 0.1f);
    disabled.setEnabled(true);
    hidden.object().setActive(true);
    engine.frame(0.1f);
    EXPECT_FLOAT_EQ(disabled.normalizedTime(), 0.2f);
    EXPECT_FLOAT_EQ(hidden.normalizedTime(), 0.2f);
}

TEST_F(AnimationTest, RemovedAnimatorIsNoLongerPlayed) {
    auto& gone = animatorPlaying(kWalker, "Gone");
    auto& kept = animatorPlaying(kWalker, "Kept");
    engine.frame(0.1f);
    // Destroyed between frames, after it has already been played once, so the engine must drop it
    // from those it updates. The other animator still gets all three frames, 0.3 s, and nothing
    // may be logged.
    gone.object().destroy();
    frames(2, 0.1f);
    EXPECT_FLOAT_EQ(kept.normalizedTime(), 0.3f);
    EXPECT_TRUE(logged.lines().empty());
}

} // namespace
