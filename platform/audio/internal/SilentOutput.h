#pragma once
// The output of headless runs, tests and machines without a sound device: it renders nothing.
// Sources still play, and their playing flags still follow their clips' lengths.

#include "platform/audio/AudioOutput.h"

namespace engine {

class SilentOutput : public AudioOutput {
public:
    void start(VoiceId, const ClipRef&, const VoiceSettings&, double) override {}
    void change(VoiceId, const VoiceSettings&) override {}
    void stop(VoiceId) override {}
    void setHeard(bool) override {}
};

} // namespace engine
