/*
 * The real OpenAL output is driven directly with voice numbers chosen by the test, and
 * soundingVoices tells how many of them are heard at that moment. The first two tests need a sound
 * device and skip themselves where none opens. The last one asks for a device that does not exist
 * and checks that the audio module is created all the same.
 */
#include "internal/OpenAlOutput.h"
#include "internal/ClipLibrary.h"
#include "platform/audio/AudioModule.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace {

class OpenAlOutputTest : public ::testing::Test {
protected:
    OpenAlOutputTest() { log.setConsoleEnabled(false); }

    engine::Log log;
    // Declared after log, which it is constructed from; members are initialised in the order of
    // declaration.
    engine::LogRecorder logged{log};
};

TEST_F(OpenAlOutputTest, PlaysHoldsAndStopsVoicesOnTheDefaultDevice) {
    std::string whyNot;
    std::unique_ptr<engine::OpenAlOutput> speakers = engine::OpenAlOutput::open("", log, whyNot);
    // A null result means that no device could be opened, with the reason in whyNot. Build
    // machines often have none, so this is a skip and not a failure.
    if (!speakers) {
        GTEST_SKIP() << "no sound device here: " << whyNot;
    }
    engine::ClipRef music = engine::ClipLibrary::shared().find("cart_loop");
    speakers->setHeard(true);
    speakers->start(1, music, {0.5f, 1.0f, true}, 0.25);
    // Pitch 0 holds voice 2: it is started but not counted as sounding until change gives it a
    // pitch of 1.5.
    speakers->start(2, music, {0.5f, 0.0f, false}, 0.0);
    EXPECT_EQ(speakers->soundingVoices(), 1) << "a voice at pitch 0 sounds";

    speakers->change(2, {0.5f, 1.5f, false});
    EXPECT_EQ(speakers->soundingVoices(), 2);
    speakers->change(1, {0.5f, 0.0f, true});
    EXPECT_EQ(speakers->soundingVoices(), 1);

    speakers->stop(1);
    speakers->stop(2);
    speakers->stop(3); // never started: nothing happens
    EXPECT_EQ(speakers->soundingVoices(), 0);
    EXPECT_EQ(logged.count(engine::LogLevel::Warning), 0);
}

TEST_F(OpenAlOutputTest, NewVoicesTakeTheOldestChannelsWhenAllAreBusy) {
    std::string whyNot;
    std::unique_ptr<engine::OpenAlOutput> speakers = engine::OpenAlOutput::open("", log, whyNot);
    if (!speakers) {
        GTEST_SKIP() << "no sound device here: " << whyNot;
    }
    engine::ClipRef music = engine::ClipLibrary::shared().find("menu_music");
    speakers->start(1, music, {1.0f, 1.0f, true}, 0.0);
    // Voice 1 plus kMaxChannels one-shots make one voice more than there are channels, so the last
    // start has to take a channel from an earlier voice.
    for (engine::VoiceId voice = 2; voice < 2 + engine::OpenAlOutput::kMaxChannels; ++voice) {
        speakers->start(voice, music, {1.0f, 1.0f, false}, 0.0);
    }
    EXPECT_EQ(speakers->soundingVoices(), engine::OpenAlOutput::kMaxChannels);
    // The loop kept its channel; the first one-shot gave its own up.
    speakers->stop(1);
    EXPECT_EQ(speakers->soundingVoices(), engine::OpenAlOutput::kMaxChannels - 1);
    // Voice 2 was the oldest one-shot and has already lost its channel, so stopping it changes
    // nothing. Had the loop been dropped instead, stop(1) would have left the count as it was.
    speakers->stop(2);
    EXPECT_EQ(speakers->soundingVoices(), engine::OpenAlOutput::kMaxChannels - 1);
}

TEST_F(OpenAlOutputTest, WithoutADeviceSoundIsOffWithAWarningAndTheGameGoesOn) {
    std::shared_ptr<engine::AudioModule> module = engine::AudioModule::withSpeakers(log, "no such device");
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(logged.contains(engine::LogLevel::Warning,
                                "Sound is off: the audio device \"no such device\" could not be opened"));
}

} // namespace
