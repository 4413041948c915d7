/*
 * Builds each sound as Tone and NoiseBurst settings and adds them to the caller's canvas, which
 * does the rendering. Nothing is kept between calls, and adding mixes with what is already there,
 * so sounds may overlap. Noise seeds come from the caller, so equal arguments give equal samples.
 */
#include "internal/Instruments.h"

#include <cmath>

namespace engine::instruments {

float pitchOf(int midiNote) {
    // Twelve semitones double the frequency: note 81 gives 440 * 2^(12/12) = 880 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

void bell(SampleCanvas& canvas, double at, float frequency, float gate, float amplitude) {
    Tone tone;
    tone.frequency = frequency;
    tone.gate = gate;
    tone.amplitude = amplitude;
    tone.envelope = Envelope{0.002f, 0.0f, 1.0f, 0.35f};
    // Each partial is ratio, gain and decay rate. The higher ones start quieter and fade faster,
    // so the strike is bright and the tail mellows.
    tone.partials = {{1.0f, 1.0f, 2.5f},
                     {2.0f, 0.45f, 4.0f},
                     {3.0f, 0.2f, 7.0f},
                     {4.16f, 0.12f, 11.0f},
                     {5.43f, 0.06f, 16.0f}};
    canvas.add(at, tone);
}

void thump(SampleCanvas& canvas, double at, float amplitude) {
    Tone tone;
    tone.frequency = 120.0f;
    // The pitch reaches 48 Hz as the 0.09 s gate ends and stays there through the release. Attack
    // and decay take 0.082 s, so the level has settled at 0.3 by then.
    tone.glideTo = 48.0f;
    tone.gate = 0.09f;
    tone.amplitude = amplitude;
    tone.envelope = Envelope{0.002f, 0.08f, 0.3f, 0.06f};
    canvas.add(at, tone);
}

void tick(SampleCanvas& canvas, double at, float ping, float amplitude, std::uint32_t seed) {
    NoiseBurst snap;
    snap.gate = 0.003f;
    snap.amplitude = amplitude;
    snap.envelope = Envelope{0.0005f, 0.0f, 1.0f, 0.012f};
    snap.lowCut = 1500.0f;
    snap.seed = seed;
    canvas.add(at, snap);
    Tone ring;
    ring.frequency = ping;
    ring.gate = 0.01f;
    ring.amplitude = amplitude * 0.6f;
    ring.envelope = Envelope{0.0005f, 0.0f, 1.0f, 0.03f};
    ring.partials = {{1.0f, 1.0f, 60.0f}, {2.3f, 0.4f, 90.0f}};
    canvas.add(at, ring);
}

void jingle(SampleCanvas& canvas, double at, float amplitude, std::uint32_t seed) {
    // Small bells are strongly inharmonic; a few of them a hair apart make the shimmer.
    static constexpr float kBells[] = {2730.0f, 3180.0f, 3625.0f};
    static constexpr float kOffsets[] = {0.0f, 0.006f, 0.013f};
    for (int i = 0; i < 3; ++i) {
        Tone bellTone;
        // The seed raises each bell by 0 to 1.6 percent, so shakes differ slightly. Seed 1000
        // leaves the first at 2730 Hz and puts the second at 3180 * 1.004, about 3193 Hz.
        bellTone.frequency = kBells[i] * (1.0f + 0.004f * static_cast<float>((seed + i) % 5));
        bellTone.gate = 0.02f;
        bellTone.amplitude = amplitude * 0.35f;
        bellTone.envelope = Envelope{0.001f, 0.0f, 1.0f, 0.18f};
        bellTone.partials = {{1.0f, 1.0f, 14.0f}, {1.52f, 0.5f, 20.0f}, {2.31f, 0.3f, 28.0f}};
        canvas.add(at + kOffsets[i], bellTone);
    }
    NoiseBurst hiss;
    hiss.gate = 0.015f;
    hiss.amplitude = amplitude * 0.5f;
    hiss.envelope = Envelope{0.002f, 0.0f, 1.0f, 0.06f};
    hiss.lowCut = 5000.0f;
    hiss.seed = seed;
    canvas.add(at, hiss);
}

} // namespace engine::instruments
