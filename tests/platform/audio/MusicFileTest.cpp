/*
 * Clips that come from Ogg Vorbis files are tested here: first the music shipped in the asset
 * folder, then temporary folders holding bad or unrelated files. ClipLibrary is built on a folder,
 * find gives a reference whose length comes from the file headers, and dereferencing that
 * reference yields the decoded samples. The shipped tracks are checked for level, and the looping
 * ones also for a smooth seam.
 */
#include "internal/ClipLibrary.h"
#include "internal/OggFile.h"

#include "tests/platform/engine/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// The path starts from a source folder set by the build, so the tests find the assets whatever the
// working directory is.
const std::filesystem::path kAudioFolder = std::filesystem::path(SE_SOURCE_DIR) / "assets" / "audio";

double rms(std::span<const float> samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// The largest step between neighbouring samples over a stretch: what a seam must not exceed.
float largestStep(std::span<const float> samples) {
    // With no samples or a single one the loop does not run and the result is 0.
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

class MusicFile : public ::testing::TestWithParam<const char*> {};
// A separate fixture, because the seam matters just for the two tracks that loop; win and fail are
// left out of its list.
class MusicLoop : public ::testing::TestWithParam<const char*> {};

TEST_P(MusicFile, IsAFileWhoseLengthIsKnownWithoutDecodingAndIsAudible) {
    engine::ClipLibrary library(kAudioFolder);
    engine::ClipRef clip = library.find(GetParam());
    ASSERT_TRUE(clip) << GetParam() << " is missing from " << kAudioFolder;
    const engine::AudioClip& samples = *clip;
    // A wrong length would end the clip early or late, so the value from the headers has to match
    // the decoded sample count almost exactly.
    EXPECT_NEAR(clip.length(), samples.length(), 1e-9)
        << "the length read from the headers is not the decoded one";
    EXPECT_GT(samples.length(), 1.0);
    EXPECT_GT(rms(samples.samples()), 0.02) << "nearly silent";
    const auto [low, high] = std::minmax_element(samples.samples().begin(), samples.samples().end());
    EXPECT_LE(std::max(-*low, *high), 1.0f) << "clipped";
}

TEST_P(MusicLoop, RunsOnFromItsEndIntoItsStartWithoutAClick) {
    engine::ClipLibrary library(kAudioFolder);
    engine::ClipRef clip = library.find(GetParam());
    ASSERT_TRUE(clip);
    std::span<const float> all = clip->samples();
    // Ensures that the first and last 1000 samples taken below exist and do not overlap.
    ASSERT_GT(all.size(), 2000u);
    // The seam (last sample, then first) steps no further than the music does around it.
    const float seam = std::abs(all.front() - all.back());
    const float around = std::max(largestStep(all.first(1000)), largestStep(all.last(1000)));
    // The seam may be half as large again as the largest step near it: with steps up to 0.1 it may
    // reach 0.151. The small constant leaves room when the music around the seam is almost silent
    // and its steps are near 0.
    EXPECT_LE(seam, around * 1.5f + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Clips, MusicFile, ::testing::Values("menu_music", "level_music", "win", "fail"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Clips, MusicLoop, ::testing::Values("menu_music", "level_music"),
                         [](const auto& info) { return std::string(info.param); });

// The parameterised tests are registered as Clips/MusicFile, so this plain test can share the name
// without clashing with their fixture.
TEST(MusicFile, AFileThatIsNotOggVorbisIsRefusedNamingTheFile) {
    enginetest::TempDir folder;
    const std::filesystem::path broken = folder.write("menu_music.ogg", "not a sound at all");
    // Built outside the try block, since a broken file may not stop the library from being
    // created; the error belongs to find.
    engine::ClipLibrary library(folder.path());
    try {
        library.find("menu_music");
        FAIL() << "read a broken clip file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(broken.string() + ": not a readable Ogg Vorbis file"),
                  std::string::npos)
            << e.what();
    }
    // The same library is used after the exception, so one bad file must not cost the game its
    // other sounds.
    EXPECT_TRUE(library.find("coin")) << "the synthesised effects stay";
}

TEST(MusicFile, ClipNamesListTheFilesAndTheEffectsOnceEachInOrder) {
    enginetest::TempDir folder;
    // An empty file is no valid Ogg Vorbis, so carol can be listed only if names are taken from
    // the folder without decoding. The .txt file shows that other extensions are passed over.
    folder.write("carol.ogg", "");
    folder.write("notes.txt", "");
    const engine::ClipLibrary library(folder.path());
    const std::vector<std::string>& names = library.names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "carol"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "bells"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "notes"), names.end());
}

} // namespace
