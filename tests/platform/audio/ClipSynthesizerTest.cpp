#include "platform/audio/ClipSynthesizer.h"
#include "platform/audio/ClipLibrary.h"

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
    EXPECT_NEAR(clip->length(), expected.seconds, 1.0 / expected.sampleRate);

    std::span<const float> samples = clip->samples();
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_LE(std::max(-*low, *high), 1.0f);
    EXPECT_GT(rms(samples), 0.02) << "nearly silent";

    std::optional<AudioClip> again = ClipSynthesizer::make(expected.name);
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), again->samples().begin(), again->samples().end()));
}

INSTANTIATE_TEST_SUITE_P(Names, SynthesizedClip,
                         ::testing::Values(ClipCase{"menu_music", 16.0, 22050},
                                           ClipCase{"level_music", 15.0, 22050},
                                           ClipCase{"button_click", 0.06, 44100},
                                           ClipCase{"pick_up", 0.5, 44100}, ClipCase{"set_down", 0.35, 44100},
                                           ClipCase{"cart_loop", 1.0, 44100}, ClipCase{"win", 2.0, 44100},
                                           ClipCase{"fail", 1.6, 44100},
                                           ClipCase{"countdown_warning", 1.2, 44100},
                                           ClipCase{"coin", 0.65, 44100}, ClipCase{"spin_loop", 0.5, 44100},
                                           ClipCase{"unlock", 1.4, 44100}, ClipCase{"bells", 1.6, 44100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipSynthesizer, KnowsExactlyTheNamesItMakes) {
    EXPECT_EQ(ClipSynthesizer::names().size(), 13u);
    EXPECT_FALSE(ClipSynthesizer::make("jingle"));
    EXPECT_FALSE(ClipSynthesizer::make(""));
}

TEST(ClipLibrary, MakesEachClipOnceAndSharesIt) {
    engine::ClipLibrary& library = engine::ClipLibrary::shared();
    engine::ClipRef first = library.find("coin");
    engine::ClipRef second = library.find("coin");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_FALSE(library.find("Coin"));
}

} // namespace
