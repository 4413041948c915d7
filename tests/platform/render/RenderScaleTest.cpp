/*
 * Checks how the render scale follows frame times. Each test feeds a new RenderScale runs of
 * equally long frames and reads the scale in between. The scale depends on the frames fed before,
 * so the order and length of the runs matter: slow frames lower it, and only a long calm raises it
 * again.
 */
#include "internal/RenderScale.h"

#include <gtest/gtest.h>

namespace {

using engine::RenderScale;

void run(RenderScale& scale, int frames, double milliseconds) {
    for (int i = 0; i < frames; ++i) {
        scale.frameTook(milliseconds / 1000.0);
    }
}

TEST(RenderScaleTest, SlowFramesLowerTheScaleDownToItsFloorAndNoFurther) {
    RenderScale scale;
    EXPECT_EQ(scale.scale(), RenderScale::kHighest);
    // One frame short of a judged run; the single frame after it completes the run and brings the
    // drop.
    run(scale, RenderScale::kFramesJudged - 1, 12.0);
    EXPECT_EQ(scale.scale(), RenderScale::kHighest) << "judged on a whole run of frames, not one";
    run(scale, 1, 12.0);
    EXPECT_LT(scale.scale(), RenderScale::kHighest);
    run(scale, 50 * RenderScale::kFramesJudged, 12.0);
    EXPECT_EQ(scale.scale(), RenderScale::kLowest);
}

TEST(RenderScaleTest, FramesThatMissTheirStepInARowLowerTheScaleAtOnceButAHitchAloneWaits) {
    RenderScale scale;
    run(scale, 3, 5.0);
    run(scale, 1, 60.0);
    // The quick frame breaks the row, so the late one before it does not add to the two that
    // follow.
    run(scale, 1, 5.0);
    EXPECT_EQ(scale.scale(), RenderScale::kHighest) << "one late frame between quick ones";
    // At 40 ms both frames miss a 60 Hz step of 16.7 ms, and two in a row are enough without
    // waiting for a whole run.
    run(scale, 2, 40.0);
    const float once = scale.scale();
    EXPECT_LT(once, RenderScale::kHighest);
    EXPECT_GE(once, 0.6f) << "never below 0.6 of itself at once";
    run(scale, 50 * RenderScale::kFramesJudged, 40.0);
    EXPECT_EQ(scale.scale(), RenderScale::kLowest);
}

TEST(RenderScaleTest, TheScaleRisesAStepAtATimeOnlyAfterACalmWhileAndHoldsInBetween) {
    RenderScale scale;
    run(scale, RenderScale::kFramesJudged, 40.0);
    const float lowered = scale.scale();
    // Frames with room to spare, but too soon after the drop.
    run(scale, RenderScale::kCalmFramesToRise - RenderScale::kFramesJudged, 5.0);
    EXPECT_EQ(scale.scale(), lowered);
    // This completes kCalmFramesToRise quick frames since the slow run, and the scale goes up by
    // one small step.
    run(scale, RenderScale::kFramesJudged, 5.0);
    const float raised = scale.scale();
    EXPECT_GT(raised, lowered);
    EXPECT_LT(raised, lowered + 0.1f);
    // Frames that just fit under half the step neither lower nor raise it.
    run(scale, 20 * RenderScale::kFramesJudged, 7.0);
    // Half a 60 Hz step is 8.3 ms: 7 ms stays under it and so does not lower the scale, but is not
    // quick enough to raise it as 5 ms does.
    EXPECT_EQ(scale.scale(), raised);
    run(scale, 200 * RenderScale::kFramesJudged, 5.0);
    EXPECT_EQ(scale.scale(), RenderScale::kHighest);
}

TEST(RenderScaleTest, FramesInsideTheStepButOverHalfOfItLowerTheScale) {
    // 10 ms fits a 60 Hz step, but leaves too little of it for the swap's waits and the slow frames.
    RenderScale scale;
    run(scale, 4 * RenderScale::kFramesJudged, 10.0);
    EXPECT_LT(scale.scale(), RenderScale::kHighest);
    run(scale, 100 * RenderScale::kFramesJudged, 10.0);
    EXPECT_EQ(scale.scale(), RenderScale::kLowest);
}

} // namespace
