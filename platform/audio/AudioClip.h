#pragma once
// A sound ready to play: mono PCM as floats in -1..1 at its own sample rate, and a name for scene
// files and messages. Clips never change once made, so any number of sources may share one.

#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Throws std::invalid_argument for a sample rate that is not positive.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    std::span<const float> samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    // Seconds at a pitch of 1.
    double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

} // namespace engine
