/*
 * Tones are drawn onto a SampleCanvas at 1000 samples per second, so an index divided by 1000 is
 * the time in seconds. The tests cover what happens to sound that runs past the end, which is
 * either wrapped to the start or cut off, and how the finished level is scaled. finish is called
 * on a moved canvas, so each canvas is drawn on first and finished last.
 */
#include "internal/SampleCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using engine::SampleCanvas;

namespace {

engine::Tone ringing() {
    engine::Tone tone;
    tone.frequency = 300.0f;
    // Gate and release add up to 0.3 s, so a tone added at 0.85 s runs on to about 1.15 s, past
    // the end of a 1 s canvas.
    tone.gate = 0.2f;
    tone.envelope.release = 0.1f;
    return tone;
}

// A loop's seam cannot be heard only if what rings past its end goes on at its start, exactly as
// it would have sounded after the end.
TEST(SampleCanvas, AWrappingCanvasCarriesASoundPastItsEndOnAtItsStart) {
    constexpr int kRate = 1000;
    SampleCanvas loop(kRate, 1.0, SampleCanvas::Edge::Wrap);
    // Twice as long, so the whole tail fits and can be compared with what the loop folded back.
    SampleCanvas straight(kRate, 2.0);
    loop.add(0.85, ringing());
    straight.add(0.85, ringing());
    const engine::AudioClip wrapped = std::move(loop).finish("loop");
    const engine::AudioClip reference = std::move(straight).finish("reference");
    ASSERT_EQ(wrapped.sampleCount(), 1000u);
    for (std::size_t i = 0; i < 1000; ++i) {
        ASSERT_FLOAT_EQ(wrapped.samples()[i], reference.samples()[i] + reference.samples()[i + 1000]) << i;
    }
    // Sample 100 lies within the folded tail. If it were 0, the comparison above could pass
    // without anything having wrapped.
    EXPECT_NE(wrapped.samples()[100], 0.0f);
}

TEST(SampleCanvas, ACutCanvasDropsWhatRunsPastItsEnd) {
    SampleCanvas canvas(1000, 1.0);
    canvas.add(0.9, ringing());
    const engine::AudioClip clip = std::move(canvas).finish("cut");
    // The tone would reach 1.2 s, so a wrapping canvas would have sound at 0.05 s; here it must
    // stay exactly 0.
    EXPECT_EQ(clip.samples()[50], 0.0f);
    EXPECT_NE(clip.samples()[950], 0.0f);
}

TEST(SampleCanvas, NormalisingScalesTheLoudestSampleToThePeakAndLeavesSilenceAlone) {
    SampleCanvas canvas(1000, 0.5);
    canvas.add(0.0, ringing());
    canvas.normalise(0.5f);
    const engine::AudioClip clip = std::move(canvas).finish("loud");
    float loudest = 0.0f;
    for (float s : clip.samples()) {
        loudest = std::max(loudest, std::fabs(s));
    }
    EXPECT_FLOAT_EQ(loudest, 0.5f);

    SampleCanvas silence(1000, 0.5);
    // The loudest sample is 0 here, so there is no factor that could bring it to the peak, and the
    // samples must remain 0.
    silence.normalise(0.5f);
    const engine::AudioClip quiet = std::move(silence).finish("quiet");
    EXPECT_EQ(quiet.samples()[10], 0.0f);
}

} // namespace
