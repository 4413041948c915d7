/*
 * Takes over the name and samples, then rejects a rate of 0 or below, which length() divides by;
 * empty samples are accepted.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
    if (sampleRate_ <= 0) {
        throw std::invalid_argument("audio clip \"" + name_ + "\" needs a positive sample rate, not " +
                                    std::to_string(sampleRate_));
    }
}

} // namespace engine
