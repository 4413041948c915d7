#pragma once
// A clip known by its name and length at once, whose samples are made the first time something
// needs them. Headless runs and tests only ever need lengths, so they never pay for synthesis;
// the speakers make each clip once, when it is first played.

#include "platform/audio/AudioClip.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

class SharedClip {
public:
    using Maker = std::function<AudioClip()>;

    // `make` must give a clip of `seconds`.
    SharedClip(std::string name, double seconds, Maker make);
    explicit SharedClip(AudioClip ready);

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    // Makes the samples on the first call.
    const AudioClip& clip() const;

private:
    std::string name_;
    double length_;
    mutable Maker make_;
    mutable std::optional<AudioClip> made_;
};

} // namespace engine
