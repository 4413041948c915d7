/*
 * Renders tones and noise sample by sample and sums them into one buffer. Both add() calls turn
 * seconds into sample positions, compute the sound in order and hand each value to mix(), which
 * wraps it, drops it or says to stop. Oscillator phases, decay levels and filter memories live
 * only for one add(), so sounds do not affect each other. Normalising belongs after the last
 * sound, and finishing moves the samples out, so it comes last.
 */
#include "internal/SampleCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// A sine over one cycle with a guard point, read with linear interpolation: fast, and the same
// result on every run, which std::sin of a growing phase is not across library versions.
class SineTable {
public:
    static constexpr int kSize = 4096;

    SineTable() {
        for (int i = 0; i <= kSize; ++i) {
            values_[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSize));
        }
    }
    // `cycles` in 0..1.
    float at(float cycles) const {
        // Needs cycles below 1, which wrapCycle() provides. The highest index is then 4095, whose
        // right neighbour is the guard point at 4096. A quarter cycle lands on index 1024, where
        // the sine is 1.
        float position = cycles * kSize;
        int index = static_cast<int>(position);
        float fraction = position - static_cast<float>(index);
        return values_[index] + (values_[index + 1] - values_[index]) * fraction;
    }

private:
    std::array<float, kSize + 1> values_{};
};

const SineTable& sineTable() {
    static const SineTable table;
    return table;
}

// xorshift32: deterministic white noise in -1..1.
class NoiseSource {
public:
    // Shifts and xors of zero stay zero, so a zero seed would give a constant instead of noise;
    // another start value replaces it.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state spans the 32-bit range, so dividing by 2^31 gives 0 to 2, and taking 1 away
        // centres it.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Coefficient of a one-pole low-pass filter at `cutoff` Hz.
float onePole(float cutoff, int sampleRate) {
    // The result is the share of the gap to the input closed at each sample, nearer 1 for a higher
    // cutoff: 1500 Hz at 44100 gives about 0.19.
    return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / static_cast<float>(sampleRate));
}

float wrapCycle(float phase) {
    // Uses floor rather than taking 1 away, because a partial far above the sample rate can
    // advance more than one cycle in a step.
    return phase >= 1.0f ? phase - std::floor(phase) : phase;
}

struct PartialState {
    float ratio;
    float gain;
    float fade;     // per-sample factor of the exponential decay
    float level;    // current decay level
    float phase{0}; // cycles
};

std::vector<PartialState> partialStates(const Tone& tone, int sampleRate) {
    std::vector<PartialState> states;
    for (const Partial& p : tone.partials) {
        // Multiplying by this factor once per sample makes up the per-second fade: a decay of 2.5
        // leaves e^-2.5, about 0.08, after one second.
        states.push_back(
            PartialState{p.ratio, p.gain, std::exp(-p.decay / static_cast<float>(sampleRate)), 1.0f});
    }
    return states;
}

} // namespace

SampleCanvas::SampleCanvas(int sampleRate, double seconds, Edge edge)
    : sampleRate_(sampleRate), edge_(edge), samples_(sampleCountFor(seconds, sampleRate), 0.0f) {}

std::size_t SampleCanvas::sampleCountFor(double seconds, int sampleRate) {
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

// The empty check also keeps the remainder below from dividing by zero. With 100 samples, index
// 103 lands on 3 when wrapping and returns false when cut. Before the start of a cut canvas the
// value is dropped but the result is true, so the caller carries on until the sound enters.
bool SampleCanvas::mix(long index, float value) {
    const long size = static_cast<long>(samples_.size());
    if (size == 0) {
        return false;
    }
    if (edge_ == Edge::Wrap) {
        index %= size;
    } else if (index >= size) {
        return false;
    }
    if (index >= 0) {
        samples_[static_cast<std::size_t>(index)] += value;
    }
    return true;
}

void SampleCanvas::add(double at, const Tone& tone) {
    const SineTable& sine = sineTable();
    const float rate = static_cast<float>(sampleRate_);
    const float nyquist = rate * 0.5f;
    const long start = std::lround(at * sampleRate_);
    const long count = std::lround(static_cast<double>(tone.length()) * sampleRate_);
    // At least one sample, so the exponent 1 / gateSamples below stays finite for a zero gate.
    const long gateSamples = std::max(1L, std::lround(static_cast<double>(tone.gate) * sampleRate_));
    // The glide is exponential, so each sample multiplies the pitch by the same step.
    const float glideStep =
        tone.glideTo > 0.0f ? std::pow(tone.glideTo / tone.frequency, 1.0f / static_cast<float>(gateSamples))
                            : 1.0f;
    std::vector<PartialState> partials = partialStates(tone, sampleRate_);
    float frequency = tone.frequency;
    float vibratoPhase = 0.0f;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float wobble = 1.0f + tone.vibratoDepth * sine.at(vibratoPhase);
        const float now = frequency * wobble;
        float sum = 0.0f;
        for (PartialState& p : partials) {
            const float f = now * p.ratio;
            // A partial at or above half the sample rate would fold back as a false lower pitch,
            // so it is left out. Its phase and fade still advance, so it comes back in step if a
            // glide brings it below.
            if (f < nyquist) {
                sum += p.gain * p.level * sine.at(p.phase);
            }
            p.phase = wrapCycle(p.phase + f / rate);
            p.level *= p.fade;
        }
        // Indices only grow, so once one is past a cut end the rest would be too.
        if (!mix(start + i, tone.amplitude * tone.envelope.level(t, tone.gate) * sum)) {
            return;
        }
        vibratoPhase = wrapCycle(vibratoPhase + tone.vibratoRate / rate);
        // The glide stops with the gate, so the release rings at the pitch reached.
        if (i < gateSamples) {
            frequency *= glideStep;
        }
    }
}

void SampleCanvas::add(double at, const NoiseBurst& noise) {
    const float rate = static_cast<float>(sampleRate_);
    const long start = std::lround(at * sampleRate_);
    const long count = std::lround(static_cast<double>(noise.length()) * sampleRate_);
    // A cutoff of 0 switches its filter off: coefficient 1 makes smoothed equal the raw noise, and
    // coefficient 0 keeps rumble at zero. With both set, the difference is the band between them.
    const float high = noise.highCut > 0.0f ? onePole(noise.highCut, sampleRate_) : 1.0f;
    const float low = noise.lowCut > 0.0f ? onePole(noise.lowCut, sampleRate_) : 0.0f;
    NoiseSource source(noise.seed);
    float smoothed = 0.0f; // below highCut
    float rumble = 0.0f;   // below lowCut, taken away
    for (long i = 0; i < count; ++i) {
        smoothed += high * (source.next() - smoothed);
        rumble += low * (smoothed - rumble);
        const float t = static_cast<float>(i) / rate;
        if (!mix(start + i, noise.amplitude * noise.envelope.level(t, noise.gate) * (smoothed - rumble))) {
            return;
        }
    }
}

void SampleCanvas::normalise(float peak) {
    float loudest = 0.0f;
    for (float s : samples_) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // A silent mix would divide by zero. Otherwise quiet mixes are raised as well as loud ones
    // lowered: a loudest sample of 2.0 with a peak of 0.8 scales by 0.4.
    if (loudest > 0.0f) {
        const float gain = peak / loudest;
        for (float& s : samples_) {
            s *= gain;
        }
    }
}

// Callable only on a canvas being given up, because the samples are moved into the clip rather
// than copied.
AudioClip SampleCanvas::finish(std::string name) && {
    return AudioClip(std::move(name), sampleRate_, std::move(samples_));
}

} // namespace engine
