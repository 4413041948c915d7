/*
 * Turns a tune's notes, chords and bar count into instrument calls on a canvas. Drawing checks the
 * chord count, works out the seconds per beat, then lays melody, band and rhythm over each other
 * from the same start. Times are counted in beats and converted at the end, so the parts stay
 * aligned at any tempo.
 */
#include "internal/Tune.h"

#include "internal/Instruments.h"

#include <stdexcept>

namespace engine {

namespace {

constexpr int kBeatsPerBar = 4;
constexpr int kBeatsPerHalfBar = 2;

void addMelody(const Tune& tune, SampleCanvas& canvas, double beat) {
    for (const Note& note : tune.melody) {
        // Bars and beats count from 0: bar 2, beat 1 is beat 9, or 4.5 s at 120 beats a minute.
        // The note is let go after 0.9 of its length, and its ring covers the gap.
        double at = (note.bar * kBeatsPerBar + note.beat) * beat;
        instruments::bell(canvas, at, instruments::pitchOf(note.pitch),
                          static_cast<float>(note.beats * beat * 0.9), 0.5f);
    }
}

void addBand(const Tune& tune, SampleCanvas& canvas, double beat) {
    const float step = static_cast<float>(beat);
    for (std::size_t half = 0; half < tune.chords.size(); ++half) {
        const Chord& chord = tune.chords[half];
        const double start = static_cast<double>(half * kBeatsPerHalfBar) * beat;
        // Adding the size before taking 1 away keeps the unsigned index from wrapping below zero.
        // The first chord is compared with the last, as it follows it when the tune loops.
        const Chord& before = tune.chords[(half + tune.chords.size() - 1) % tune.chords.size()];
        const bool stays = before.root == chord.root && before.minor == chord.minor;
        // A repeated chord gets its fifth, 7 semitones up, in the bass, so the line moves while
        // the harmony stays.
        instruments::bass(canvas, start, instruments::pitchOf(chord.root + (stays ? 7 : 0)), step * 0.9f,
                          0.55f);
        const int third = chord.minor ? 3 : 4;
        // The triad comes one beat after the bass, two octaves (24 semitones) above the chord's
        // root.
        for (int interval : {0, third, 7}) {
            instruments::pluck(canvas, start + beat, instruments::pitchOf(chord.root + 24 + interval),
                               step * 0.3f, 0.16f);
        }
    }
}

void addRhythm(const Tune& tune, SampleCanvas& canvas, double beat) {
    const int eighths = tune.bars * kBeatsPerBar * 2;
    for (int i = 0; i < eighths; ++i) {
        const double at = i * beat * 0.5;
        // Every fourth eighth is every second beat, so the drum falls on beats 0 and 2 of a bar.
        if (i % 4 == 0) {
            instruments::thump(canvas, at, 0.45f);
        }
        // The off-beat shakes are the louder ones. Seeding by position varies them along the tune
        // yet repeats them at each drawing.
        instruments::jingle(canvas, at, i % 2 == 0 ? 0.12f : 0.2f, static_cast<std::uint32_t>(1000 + i));
    }
}

} // namespace

double Tune::seconds() const {
    // For example, 8 bars at 120 beats a minute last 8 * 4 * 60 / 120 = 16 s.
    return bars * kBeatsPerBar * 60.0 / beatsPerMinute;
}

void Tune::draw(SampleCanvas& canvas) const {
    // Checked before anything is mixed, so a failure leaves the canvas untouched; 8 bars need 16
    // chords.
    if (chords.size() != static_cast<std::size_t>(bars) * 2) {
        throw std::logic_error("a tune of " + std::to_string(bars) + " bars has " +
                               std::to_string(chords.size()) + " chords, not one for each half bar");
    }
    const double beat = 60.0 / beatsPerMinute;
    addMelody(*this, canvas, beat);
    addBand(*this, canvas, beat);
    addRhythm(*this, canvas, beat);
}

} // namespace engine
