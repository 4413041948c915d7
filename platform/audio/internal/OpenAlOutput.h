#pragma once
// Sound through the device's speakers with OpenAL. A fixed pool of device sources plays the voices;
// when every source is busy a new voice takes the one of the oldest voice that does not loop (or,
// failing that, the oldest). Each clip goes to the device once, as 16-bit samples, and stays there
// while the output lives. Voices are not placed in space.

#include "platform/audio/AudioOutput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Log;

class OpenAlOutput : public AudioOutput {
public:
    static constexpr int kMaxChannels = 32;

    // Opens the named device (the default when empty). Null, with the reason in `whyNot`, when no
    // device can be opened or it offers nothing to play on. Device errors later are logged once.
    static std::unique_ptr<OpenAlOutput> open(const std::string& device, Log& log, std::string& whyNot);
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    const std::string& deviceName() const { return deviceName_; }

    void start(VoiceId voice, const ClipRef& clip, const VoiceSettings& settings, double offset) override;
    void change(VoiceId voice, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    void setHeard(bool heard) override;

    // Voices the device is playing at this moment: not held, not run out.
    int soundingVoices() const;

private:
    struct Device; // the OpenAL device and context
    struct Channel {
        unsigned source = 0;
        VoiceId voice = 0; // 0 when free
        bool loops = false;
        bool held = false; // paused at pitch 0
        std::uint64_t startedAt = 0;
    };
    struct Buffer {
        ClipRef clip; // keeps the clip, and so the key, alive
        unsigned name = 0;
    };

    OpenAlOutput(std::unique_ptr<Device> device, std::vector<Channel> channels, Log& log);

    Channel* channelOf(VoiceId voice);
    Channel& channelForNewVoice();
    unsigned bufferFor(const ClipRef& clip);
    void apply(Channel& channel, const VoiceSettings& settings);
    void release(Channel& channel);
    // Logs the first device error, naming what was being done.
    void check(const char* doing);

    std::unique_ptr<Device> device_;
    std::vector<Channel> channels_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    Log& log_;
    std::string deviceName_;
    std::uint64_t starts_ = 0;
    bool errorLogged_ = false;
};

} // namespace engine
