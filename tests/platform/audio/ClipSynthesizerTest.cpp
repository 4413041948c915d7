/*
 * Sound effects computed in code are checked for length, level and repeatability, and then the two
 * layers that put off computing them are checked. ClipSynthesizer makes samples from a name,
 * SharedClip makes its samples at the first request and keeps them, and ClipLibrary hands out one
 * shared clip per name. Lengths are available throughout without making any samples.
 */
#include "internal/ClipSynthesizer.h"
#include "internal/ClipLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using engine::AudioClip;
using engine::ClipSynthesizer;

namespace {

struct ClipCase {
    const char* name;
    double seconds;
    int sampleRate;
};

// Root mean square, a measure of loudness over the whole clip. The sum is kept in double so that
// tens of thousands of small squares do not lose precision. The span must not be empty, since the
// sum is divided by its size.
double rms(std::span<const float> samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

class SynthesizedClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SynthesizedClip, IsAudibleUnclippedOfItsLengthAndTheSameEveryTime) {
    const ClipCase& expected = GetParam();
    std::optional<AudioClip> clip = ClipSynthesizer::make(expected.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), expected.name);
    EXPECT_EQ(clip->sampleRate(), expected.sampleRate);
    // The length may be off by one sample period, because a clip holds a whole number of samples.
    EXPECT_NEAR(clip->length(), expected.seconds, 1.0 / expected.sampleRate);
    EXPECT_EQ(ClipSynthesizer::length(expected.name), clip->length())
        << "the length known beforehand is not kept";

    std::span<const float> samples = clip->samples();
    // Checked separately because NaN compares false with everything and could slip past the
    // minimum and maximum below.
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    // Negating the lowest sample puts both polarities on one scale, so a trough of -1.2 is caught
    // just like a peak of 1.2.
    EXPECT_LE(std::max(-*low, *high), 1.0f);
    EXPECT_GT(rms(samples), 0.02) << "nearly silent";

    std::optional<AudioClip> again = ClipSynthesizer::make(expected.name);
    // The form of std::equal with four iterators also compares the lengths, and the samples must
    // match exactly, not nearly.
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), again->samples().begin(), again->samples().end()));
}

INSTANTIATE_TEST_SUITE_P(Names, SynthesizedClip,
                         ::testing::Values(ClipCase{"button_click", 0.06, 44100},
                                           ClipCase{"pick_up", 0.5, 44100}, ClipCase{"set_down", 0.35, 44100},
                                           ClipCase{"cart_loop", 1.0, 44100}, ClipCase{"step_snow", 0.16, 44100},
                                           ClipCase{"countdown_warning", 1.2, 44100},
                                           ClipCase{"coin", 0.65, 44100}, ClipCase{"spin_loop", 0.5, 44100},
                                           ClipCase{"unlock", 1.4, 44100}, ClipCase{"bells", 1.6, 44100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipSynthesizer, KnowsExactlyTheNamesItMakes) {
    // Ten is also the number of cases above; a new effect needs a row there and a new count here.
    EXPECT_EQ(ClipSynthesizer::names().size(), 10u);
    EXPECT_FALSE(ClipSynthesizer::make("jingle"));
    EXPECT_FALSE(ClipSynthesizer::length(""));
}

TEST(SharedClip, KnowsItsLengthBeforeAndMakesItsSamplesOnceWhenFirstAsked) {
    int made = 0;
    // The counter shows when the samples are made. The declared 0.5 s agrees with the 50 samples
    // at 100 per second that the function returns.
    engine::SharedClip clip("beep", 0.5, [&made] {
        ++made;
        return AudioClip("beep", 100, std::vector<float>(50, 0.5f));
    });
    EXPECT_EQ(clip.length(), 0.5);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(clip.clip().sampleCount(), 50u);
    // Equal addresses mean that both calls return the same stored clip and not equal copies.
    EXPECT_EQ(&clip.clip(), &clip.clip());
    EXPECT_EQ(made, 1);
}

TEST(ClipLibrary, SharesOneClipPerNameAndMakesItOnlyWhenItsSamplesAreNeeded) {
    engine::ClipLibrary& library = engine::ClipLibrary::shared();
    engine::ClipRef first = library.find("unlock");
    engine::ClipRef second = library.find("unlock");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_DOUBLE_EQ(first.length(), 1.4);
    const engine::AudioClip& samples = *first;
    EXPECT_EQ(&samples, &*second);
    // 1.4 s at 44100 samples per second gives 61740.
    EXPECT_EQ(samples.sampleCount(), 61740u);
    // Names are matched with their case, so "Unlock" does not find "unlock".
    EXPECT_FALSE(library.find("Unlock"));
}

} // namespace
