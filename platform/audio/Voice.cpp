/*
 * Moves a play head through a clip and numbers voices from one process-wide counter.
 */
#include "platform/audio/Voice.h"

#include <cmath>

namespace engine {

Voice::Voice(ClipRef clip, float volumeScale)
    : id_(nextId()), clip_(std::move(clip)), volumeScale_(volumeScale) {}

VoiceId Voice::nextId() {
    static VoiceId last = 0;
    return ++last;
}

bool Voice::advance(double seconds, bool loops) {
    const double length = clip_.length();
    // Also keeps a zero length away from the fmod below.
    if (length <= 0.0) {
        return false;
    }
    position_ += seconds;
    if (position_ < length) {
        return true;
    }
    if (!loops) {
        return false;
    }
    // Keeps the overshoot, so loops do not drift: in a 1-second clip, 0.95 plus 0.1 lands at 0.05.
    position_ = std::fmod(position_, length);
    return true;
}

} // namespace engine
