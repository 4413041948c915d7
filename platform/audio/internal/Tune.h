#pragma once
// A loop of a few bars in 4/4: a bell melody over a chord per half bar. Drawing adds the band
// the chords imply: a bass on each half bar's first beat (the fifth when the chord stays), a plucked
// chord on its second beat, a soft drum on beats one and three and sleigh bells on every eighth.

#include "internal/SampleCanvas.h"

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
    // Mixes the tune into `canvas`, which should wrap and last seconds() so that the loop is
    // seamless. Throws std::logic_error when the chords do not cover every half bar.
    void draw(SampleCanvas& canvas) const;
};

} // namespace engine
