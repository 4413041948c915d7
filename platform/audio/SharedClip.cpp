/*
 * Makes a clip's samples on the first request and keeps them.
 */
#include "platform/audio/SharedClip.h"

namespace engine {

SharedClip::SharedClip(std::string name, double seconds, Maker make)
    : name_(std::move(name)), length_(seconds), make_(std::move(make)) {}

// made_ is declared last, so name and length are read before the clip is moved.
SharedClip::SharedClip(AudioClip ready)
    : name_(ready.name()), length_(ready.length()), made_(std::move(ready)) {}

const AudioClip& SharedClip::clip() const {
    if (!made_) {
        made_.emplace(make_());
        // Frees whatever the maker captured; with made_ set it is not called again.
        make_ = nullptr;
    }
    return *made_;
}

} // namespace engine
