#pragma once
// An engine with the audio module over an output that writes down what it is told, and helpers to
// make clips of exact lengths.

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace audiotest {

// What the output would be rendering now: the voices started and not stopped, and the ears. It
// outlives the output, which the module lets go when it shuts down.
struct Recording {
    struct Playing {
        std::string clip;
        engine::VoiceSettings settings;
        double offset = 0.0;
    };

    std::map<engine::VoiceId, Playing> playing;
    int starts = 0;
    std::optional<bool> heard;

    // Gains of the voices playing, in the order they started.
    std::vector<float> gains() const {
        std::vector<float> out;
        for (const auto& entry : playing) {
            out.push_back(entry.second.settings.gain);
        }
        return out;
    }
};

class RecordingOutput : public engine::AudioOutput {
public:
    explicit RecordingOutput(Recording& recording) : recording_(recording) {}

    void start(engine::VoiceId voice, const engine::ClipRef& clip, const engine::VoiceSettings& settings,
               double offset) override {
        ++recording_.starts;
        recording_.playing[voice] = Recording::Playing{clip.name(), settings, offset};
    }
    void change(engine::VoiceId voice, const engine::VoiceSettings& settings) override {
        recording_.playing.at(voice).settings = settings;
    }
    void stop(engine::VoiceId voice) override { recording_.playing.erase(voice); }
    void setHeard(bool on) override { recording_.heard = on; }

private:
    Recording& recording_;
};

class AudioTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    AudioTest() {
        engine::registerAudioTypes();
        engine.log().setConsoleEnabled(false);
        engine.addModule(std::make_shared<engine::AudioModule>(std::make_unique<RecordingOutput>(output)));
        engine.scenes().createScene("Test", 0);
    }

    engine::AudioSource& source(const std::string& name = "Speaker") {
        return engine.scenes().createObject(name).addComponent<engine::AudioSource>();
    }

    // A clip of exactly `seconds` at 1 kHz.
    static engine::ClipRef clipOf(double seconds, const std::string& name = "test") {
        std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * 1000)), 0.25f);
        return engine::ClipRef(engine::AudioClip(name, 1000, std::move(samples)));
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.frame(kFrame);
        }
    }

    // Frames run until `done` holds (at most `limit`).
    template <class Done> int framesUntil(Done done, int limit = 10000) {
        int count = 0;
        while (!done() && count < limit) {
            engine.frame(kFrame);
            ++count;
        }
        return count;
    }

    Recording output; // before the engine, which may tell it something as it goes
    engine::Engine engine;
    engine::LogRecorder logged{engine.log()};
};

} // namespace audiotest
