#pragma once
// Where sound goes: the device's speakers, or nowhere. The audio module decides what plays and
// when; an output only renders it, so the game behaves the same whichever output is in use.

#include "platform/audio/ClipRef.h"
#include "platform/audio/Voice.h"

namespace engine {

struct VoiceSettings {
    float gain = 1.0f;  // 0..1
    float pitch = 1.0f; // 0 holds the voice where it is
    bool loop = false;

    friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts `voice` `offset` seconds into its clip.
    virtual void start(VoiceId voice, const ClipRef& clip, const VoiceSettings& settings, double offset) = 0;
    virtual void change(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void stop(VoiceId voice) = 0;
    // Whether anything reaches the ears: a listener is on and the app is in front.
    virtual void setHeard(bool heard) = 0;
};

} // namespace engine
