#pragma once
// One sound in progress: a clip and how far into it the play head is. A source has at most one
// voice for its own clip and any number for the one-shots sounding over it.

#include "platform/audio/ClipRef.h"

#include <cstdint>

namespace engine {

using VoiceId = std::uint64_t;

class Voice {
public:
    Voice(ClipRef clip, float volumeScale);

    // Unique in the process, never 0.
    VoiceId id() const { return id_; }
    const ClipRef& clip() const { return clip_; }
    float volumeScale() const { return volumeScale_; }
    // Seconds into the clip.
    double position() const { return position_; }

    // Moves the play head on by `seconds` of clip time (wrapping when it loops). False once a voice
    // that does not loop has run to its end, and for a clip with no samples.
    bool advance(double seconds, bool loops);

private:
    static VoiceId nextId();

    VoiceId id_;
    ClipRef clip_;
    float volumeScale_;
    double position_ = 0.0;
};

} // namespace engine
