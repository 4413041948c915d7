#pragma once
// The synthesiser's voices, shared by the sound effects. Each mixes one note or hit
// into a canvas at `at` seconds.

#include "internal/SampleCanvas.h"

#include <cstdint>

namespace engine::instruments {

// Frequency in Hz of a MIDI note number (69 is A at 440 Hz).
float pitchOf(int midiNote);

// A glockenspiel-like bell: bright strike, long ring.
void bell(SampleCanvas& canvas, double at, float frequency, float gate, float amplitude);
// A soft low drum: a sine falling in pitch.
void thump(SampleCanvas& canvas, double at, float amplitude);
// A short tick of high noise with a ping (clicks, ratchets).
void tick(SampleCanvas& canvas, double at, float ping, float amplitude, std::uint32_t seed);
// A shake of sleigh bells: a few small detuned bells and a hiss.
void jingle(SampleCanvas& canvas, double at, float amplitude, std::uint32_t seed);

} // namespace engine::instruments
