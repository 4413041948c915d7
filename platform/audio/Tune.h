#pragma once
// A loop of a few bars in 4/4: a bell melody over a chord per half bar. Rendering adds the band
// the chords imply: a bass on each half bar's first beat (the fifth when the chord stays), a plucked
// chord on its second beat, a soft drum on beats one and three and sleigh bells on every eighth.

#include "platform/audio/AudioClip.h"

#include <string>
#include <vector>

namespace engine {

struct Note {
    int bar = 0;       // from 0
    float beat = 0.0f; // within the bar, 0..4
    float beats = 1.0f;
    int pitch = 72; // MIDI note number
};

struct Chord {
    int root = 48; // MIDI note number of the bass
    bool minor = false;
};

struct Tune {
    float beatsPerMinute = 120.0f;
    int bars = 8;
    std::vector<Note> melody;
    std::vector<Chord> chords; // one for each half bar

    double seconds() const;
    // A seamless loop. Throws std::logic_error when the chords do not cover every half bar.
    AudioClip render(std::string name, int sampleRate) const;
};

} // namespace engine
