/*
 * Works out a note's loudness from its held curve, then fades from the level that curve had
 * reached at the gate, so an early release does not jump.
 */
#include "internal/Envelope.h"

#include <algorithm>

namespace engine {

float Envelope::held(float t) const {
    // A zero attack or decay makes its test fail, so neither division sees a zero.
    if (t < attack) {
        return t / attack;
    }
    if (t < attack + decay) {
        return 1.0f - (1.0f - sustain) * (t - attack) / decay;
    }
    return sustain;
}

float Envelope::level(float t, float gate) const {
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < gate) {
        return held(t);
    }
    if (release <= 0.0f) {
        return 0.0f;
    }
    return held(gate) * std::max(0.0f, 1.0f - (t - gate) / release);
}

} // namespace engine
