/*
 * An AudioSource is played frame by frame at 60 frames per second, and the tests check in which
 * frame its clip and its one-shots end. The main clip and the one-shots are tracked apart:
 * isPlaying and time follow the clip, playingOneShots counts the rest. Further tests cover
 * looping, pitch, pausing, value limits, switching objects and components off, changing the clip
 * and playing without one. Ends are compared with a tolerance of one frame, since they are noticed
 * at frame boundaries.
 */
#include "AudioFixture.h"

#include <cmath>
#include <limits>

using namespace audiotest;
using engine::AudioSource;

namespace {

// The expected frame count is clipSeconds / pitch * 60: a 2 s clip at pitch 3 lasts 0.667 s, which
// is 40 frames.
struct LengthCase {
    double clipSeconds;
    float pitch;
    int frames; // at 60 frames per second
};

class PlayingLength : public AudioTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PlayingLength, LastsTheClipLengthOverThePitchThenStops) {
    AudioSource& speaker = source();
    speaker.setClip(clipOf(GetParam().clipSeconds));
    speaker.setPitch(GetParam().pitch);
    speaker.play();
    ASSERT_TRUE(speaker.isPlaying());
    int played = framesUntil([&] { return !speaker.isPlaying(); });
    EXPECT_NEAR(played, GetParam().frames, 1);
    // Half a second more shows that the clip does not start again and that the play head has gone
    // back to 0.
    frames(30);
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_EQ(speaker.time(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Clips, PlayingLength,
                         ::testing::Values(LengthCase{1.0, 1.0f, 60}, LengthCase{0.5, 1.0f, 30},
                                           LengthCase{1.0, 2.0f, 30}, LengthCase{1.0, 0.5f, 120},
                                           LengthCase{2.0, 3.0f, 40}));

TEST_F(AudioTest, ALoopPlaysOnUntilStoppedAndPitchZeroHoldsIt) {
    AudioSource& speaker = source();
    speaker.setClip(clipOf(0.5));
    speaker.setLoop(true);
    speaker.play();
    frames(200); // 3.33 s: the play head has wrapped six times
    ASSERT_TRUE(speaker.isPlaying());
    // Six wraps of the 0.5 s clip take 3.0 s off the 3.333 s played, which leaves the head at
    // about 0.333 s.
    EXPECT_NEAR(speaker.time(), 200.0 / 60.0 - 3.0, 1e-3);

    speaker.setPitch(0.0f);
    // The position is compared exactly, because at pitch 0 the head must not move at all, yet the
    // source still counts as playing.
    const double held = speaker.time();
    frames(60);
    EXPECT_TRUE(speaker.isPlaying());
    EXPECT_EQ(speaker.time(), held);

    speaker.stop();
    EXPECT_FALSE(speaker.isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndEachEndsAtItsOwnTime) {
    AudioSource& speaker = source();
    speaker.setClip(clipOf(1.0, "music"));
    speaker.play();
    frames(30);
    // A 0.25 s clip lasts 15 frames, so the two one-shots cover frames 31 to 45 and 37 to 51,
    // while the music runs to frame 60.
    speaker.playOneShot(clipOf(0.25, "coin")); // heard from frame 31
    frames(6);
    speaker.playOneShot(clipOf(0.25, "coin")); // heard from frame 37
    EXPECT_EQ(speaker.playingOneShots(), 2u);
    EXPECT_EQ(speaker.clip().name(), "music");

    std::vector<int> oneShotEnds;
    int musicEnd = 0;
    // 36 frames have run by now, so counting from 37 keeps the numbers equal to frames since
    // play().
    for (int frame = 37; frame <= 70; ++frame) {
        const std::size_t before = speaker.playingOneShots();
        engine.frame(kFrame);
        // A drop in the count marks an end. This records one entry per frame, which is enough here
        // because the two ends lie six frames apart.
        if (speaker.playingOneShots() < before) {
            oneShotEnds.push_back(frame);
        }
        // The check for 0 keeps the first silent frame; without it the value would move on to 70.
        if (!speaker.isPlaying() && musicEnd == 0) {
            musicEnd = frame;
        }
    }
    ASSERT_EQ(oneShotEnds.size(), 2u);
    EXPECT_NEAR(oneShotEnds[0], 45, 1);
    EXPECT_NEAR(oneShotEnds[1], 51, 1);
    EXPECT_NEAR(musicEnd, 60, 1);
}

TEST_F(AudioTest, PlayAgainRestartsTheClipAndLeavesOneShotsAlone) {
    AudioSource& speaker = source();
    speaker.setClip(clipOf(1.0));
    speaker.play();
    speaker.playOneShot(clipOf(1.0));
    frames(40);
    speaker.play();
    EXPECT_EQ(speaker.time(), 0.0);
    EXPECT_EQ(speaker.playingOneShots(), 1u);
    // A full 60 frames from the second play() prove the restart; had the clip simply gone on, 20
    // would have been left after the first 40.
    EXPECT_NEAR(framesUntil([&] { return !speaker.isPlaying(); }), 60, 1);
}

TEST_F(AudioTest, StopEndsOneShotsToo) {
    AudioSource& speaker = source();
    speaker.setClip(clipOf(1.0));
    speaker.play();
    speaker.playOneShot(clipOf(1.0));
    speaker.stop();
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_EQ(speaker.playingOneShots(), 0u);
}

TEST_F(AudioTest, TooManyOneShotsDropTheOldest) {
    AudioSource& speaker = source();
    // Five more than the limit are started, one frame apart. A 1 s clip runs out by itself after
    // about 60 frames, so the limit has to stay below that for dropping to be what keeps the count
    // down.
    for (std::size_t i = 0; i < AudioSource::kMaxOneShots + 5; ++i) {
        speaker.playOneShot(clipOf(1.0));
        frames(1);
    }
    EXPECT_EQ(speaker.playingOneShots(), AudioSource::kMaxOneShots);
    // The output has to agree with the source, so a dropped one-shot may not linger there.
    EXPECT_EQ(output.playing.size(), AudioSource::kMaxOneShots);
}

TEST_F(AudioTest, SoundRunsOnDeviceTimeWhileTheGameIsPaused) {
    AudioSource& click = source();
    click.setClip(clipOf(0.5));
    // Time scale 0 stops game time, but the click still ends after its 0.5 s, or 30 frames, as a
    // menu sound in a paused game should.
    engine.time().setTimeScale(0.0f);
    click.play();
    EXPECT_NEAR(framesUntil([&] { return !click.isPlaying(); }), 30, 1);
}

// One number goes to both setters; volume and pitch are what each should keep of it. For example
// 1.7 becomes volume 1.0 but stays pitch 1.7, and 9 becomes 1.0 and 3.0.
struct HeldCase {
    float set;
    float volume;
    float pitch;
};

class HeldWithin : public AudioTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldWithin, VolumeStaysWithinZeroToOneAndPitchWithinZeroToThree) {
    AudioSource& speaker = source();
    speaker.setVolume(GetParam().set);
    speaker.setPitch(GetParam().set);
    EXPECT_EQ(speaker.volume(), GetParam().volume);
    EXPECT_EQ(speaker.pitch(), GetParam().pitch);
}

INSTANTIATE_TEST_SUITE_P(Values, HeldWithin,
                         ::testing::Values(HeldCase{0.4f, 0.4f, 0.4f}, HeldCase{-0.5f, 0.0f, 0.0f},
                                           HeldCase{1.7f, 1.0f, 1.7f}, HeldCase{9.0f, 1.0f, 3.0f},
                                           HeldCase{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}));

TEST_F(AudioTest, ASourceSwitchedOffStopsAndOneThatPlaysOnCreateStartsWhenSwitchedOn) {
    engine::SceneObject& object = engine.scenes().createObject("Jukebox");
    // Switching the object off before the source exists lets playOnCreate act at the later
    // setActive(true), not while the source is still being set up.
    object.setActive(false);
    AudioSource& speaker = object.addComponent<AudioSource>();
    speaker.setClip(clipOf(1.0));
    speaker.setLoop(true);
    speaker.setPlayOnCreate(true);
    speaker.play();
    EXPECT_FALSE(speaker.isPlaying()) << "an inactive source played";

    object.setActive(true);
    EXPECT_TRUE(speaker.isPlaying());
    speaker.playOneShot(clipOf(1.0));
    object.setActive(false);
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_EQ(speaker.playingOneShots(), 0u);

    object.setActive(true);
    // The object stays active here, so this shows that disabling the component alone is enough to
    // stop it.
    speaker.setEnabled(false);
    EXPECT_FALSE(speaker.isPlaying());
}

TEST_F(AudioTest, ChangingTheClipStopsTheOnePlaying) {
    AudioSource& speaker = source();
    engine::ClipRef first = clipOf(1.0);
    speaker.setClip(first);
    speaker.play();
    // Setting the clip that is already set is not a change and must not interrupt it. The later
    // clip has the same length but is a different one, so it does stop playback.
    speaker.setClip(first);
    EXPECT_TRUE(speaker.isPlaying());
    speaker.setClip(clipOf(1.0));
    EXPECT_FALSE(speaker.isPlaying());
}

TEST_F(AudioTest, PlayingWithoutAClipWarnsOnceNamingTheObject) {
    AudioSource& speaker = source("Canvas");
    speaker.play();
    speaker.play();
    // An empty clip reference handed to playOneShot falls under the same single warning as the two
    // play() calls before it.
    speaker.playOneShot(engine::ClipRef());
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_EQ(logged.count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning, "AudioSource on \"Canvas\": play has no clip"));
}

} // namespace
