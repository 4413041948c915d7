#pragma once
// Where synthesised sounds are mixed into a clip. On a wrapping canvas whatever runs past the end
// continues at the start, so a loop's last notes ring on into its first bar and the seam cannot be
// heard.

#include "internal/NoiseBurst.h"
#include "internal/Tone.h"
#include "platform/audio/AudioClip.h"

#include <string>
#include <vector>

namespace engine {

class SampleCanvas {
public:
    enum class Edge { Cut, Wrap };

    SampleCanvas(int sampleRate, double seconds, Edge edge = Edge::Cut);

    // A canvas holds a whole number of samples: this many for `seconds`.
    static std::size_t sampleCountFor(double seconds, int sampleRate);

    int sampleRate() const { return sampleRate_; }
    double seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }

    // Mixes a sound in, starting `at` seconds from the start.
    void add(double at, const Tone& tone);
    void add(double at, const NoiseBurst& noise);

    // Scales the mix so that its loudest sample reaches `peak` (a silent mix stays silent).
    void normalise(float peak);

    AudioClip finish(std::string name) &&;

private:
    // Adds `value` at sample `index` counted from the canvas start; false once past a cut end.
    bool mix(long index, float value);

    int sampleRate_;
    Edge edge_;
    std::vector<float> samples_;
};

} // namespace engine
