#pragma once
// A synthesised note: a sum of sine partials over one fundamental, each fading at its own rate (a
// bell's upper partials die first), under one envelope, with optional glide and vibrato.

#include "internal/Envelope.h"

#include <vector>

namespace engine {

struct Partial {
    float ratio = 1.0f; // to the fundamental
    float gain = 1.0f;
    float decay = 0.0f; // exponential fade rate per second; 0 holds
};

struct Tone {
    float frequency = 440.0f; // Hz
    float glideTo = 0.0f;     // Hz reached at the end of the gate; 0 keeps the pitch
    float gate = 0.2f;        // seconds held before the release
    float amplitude = 0.5f;
    Envelope envelope;
    std::vector<Partial> partials = std::vector<Partial>(1); // a plain sine
    float vibratoRate = 0.0f;                                // Hz
    float vibratoDepth = 0.0f;                               // fraction of the frequency

    float length() const { return gate + envelope.release; }
};

} // namespace engine
