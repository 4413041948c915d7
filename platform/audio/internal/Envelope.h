#pragma once
// The loudness shape of a synthesised note: a linear rise over `attack`, a fall to `sustain` over
// `decay` while the note is held, and a linear fade to silence over `release` once it is let go.

namespace engine {

struct Envelope {
    float attack = 0.005f; // seconds
    float decay = 0.0f;    // seconds
    float sustain = 1.0f;  // level while held, 0..1
    float release = 0.05f; // seconds

    // Level at `t` seconds after the start of a note held for `gate` seconds.
    float level(float t, float gate) const;

private:
    float held(float t) const;
};

} // namespace engine
