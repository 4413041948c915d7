/*
 * Holds the voices a scene object is playing: at most one for its own clip, and a list of
 * one-shots. Playing and stopping only edit these; the audio module the source signs in with reads
 * them on its next pass, then moves them on and so lets finished ones drop out. Volume and pitch
 * stay in the source and are combined with each voice on reading, so a change reaches sounds
 * already under way.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioModule.h"
#include "platform/engine/Engine.h"

#include <algorithm>

namespace engine {

namespace {
// NaN counts as the lower bound.
float heldWithin(float value, float lowest, float highest) {
    return value >= lowest ? std::min(value, highest) : lowest;
}
} // namespace

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
    type.property("clip", &AudioSource::clip, &AudioSource::setClip);
    type.property("volume", &AudioSource::volume, &AudioSource::setVolume);
    type.property("pitch", &AudioSource::pitch, &AudioSource::setPitch);
    type.property("loop", &AudioSource::loop, &AudioSource::setLoop);
    type.property("playOnCreate", &AudioSource::playOnCreate, &AudioSource::setPlayOnCreate);
    SE_OP(type, play);
    SE_OP(type, stop);
}

void AudioSource::setClip(ClipRef clip) {
    // Setting the same clip again leaves its voice playing.
    if (clip != clip_) {
        main_.reset();
    }
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = heldWithin(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
    pitch_ = heldWithin(pitch, 0.0f, kMaxPitch);
}

bool AudioSource::ready(const ClipRef& clip, const char* operation) {
    // Tested before the clip, so a call on a source that is switched off does not use up the
    // single warning.
    if (!attached() || !isActiveAndEnabled()) {
        return false;
    }
    if (!clip) {
        // Scene data that forgot its clip: say so once, not on every call.
        if (!warnedNoClip_) {
            warnedNoClip_ = true;
            log().warning("AudioSource on \"" + object().path() + "\": " + operation +
                          " has no clip to play");
        }
        return false;
    }
    return true;
}

void AudioSource::play() {
    if (ready(clip_, "play")) {
        // The new voice has a new id, so the module stops the old one and starts this one, even
        // for the same clip.
        main_.emplace(clip_, 1.0f);
    }
}

void AudioSource::playOneShot(const ClipRef& clip, float volumeScale) {
    if (!ready(clip, "playOneShot")) {
        return;
    }
    // New one-shots go to the back, so the front is the oldest: with 32 sounding, the 33rd removes
    // the first.
    if (oneShots_.size() >= kMaxOneShots) {
        oneShots_.erase(oneShots_.begin());
    }
    oneShots_.emplace_back(clip, heldWithin(volumeScale, 0.0f, 1.0f));
}

void AudioSource::stop() {
    main_.reset();
    oneShots_.clear();
}

void AudioSource::onEnable() {
    module_ = engine().findModule<AudioModule>();
    if (module_) {
        module_->attach(*this);
    }
    if (playOnCreate_) {
        play();
    }
}

void AudioSource::onDisable() {
    stop();
    if (module_) {
        module_->detach(*this);
        module_ = nullptr;
    }
}

void AudioSource::advance(double seconds) {
    // Turns device time into clip time: half a second at pitch 2 moves the play head one second.
    const double clipSeconds = seconds * pitch_;
    if (main_ && !main_->advance(clipSeconds, loop_)) {
        main_.reset();
    }
    std::erase_if(oneShots_, [clipSeconds](Voice& voice) { return !voice.advance(clipSeconds, false); });
}

VoiceSettings AudioSource::settingsFor(const Voice& voice) const {
    // Only the source's own voice may loop; a one-shot gets false even while loop_ is on. Gains
    // multiply, so volume 0.5 with a scale of 0.5 gives 0.25.
    const bool own = main_ && main_->id() == voice.id();
    return VoiceSettings{volume_ * voice.volumeScale(), pitch_, own && loop_};
}

} // namespace engine
