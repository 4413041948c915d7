#pragma once
// Plays clips on a scene object. Its own clip plays with play() (from the start, again if it was
// already playing) and loops when `loop` is on; playOneShot() plays any clip once over whatever is
// playing without touching the source's own clip, as often as asked, each to its own end. Volume
// and pitch apply to everything the source plays, one-shots included, at once, so a warning played
// once through the music's source follows the music's volume.
//
// Sound time is device time, not game time: a paused game (time scale 0) still finishes a button's
// click and keeps its music going. Pitch speeds a sound up: at pitch 2 a clip plays in half its
// length; at pitch 0 it holds where it is. The playing flags need an AudioModule in the engine to
// pass time; without one what was started stays started.
//
// A source switched off, or removed with its object or scene, stops. One that plays on create
// starts its clip every time it is switched on. A disabled source plays nothing.

#include "platform/audio/ClipRef.h"
#include "platform/audio/Voice.h"
#include "platform/engine/TypeRegistry.h"

#include <optional>
#include <vector>

namespace engine {

class AudioModule;
struct VoiceSettings;

class AudioSource : public Component {
public:
    static constexpr float kMaxPitch = 3.0f;
    // One-shots sounding at once; the oldest gives way to a new one beyond this.
    static constexpr std::size_t kMaxOneShots = 32;

    static void describe(TypeBuilder<AudioSource>& type);

    const ClipRef& clip() const { return clip_; }
    // A different clip stops the one playing.
    void setClip(ClipRef clip);
    float volume() const { return volume_; }
    void setVolume(float volume); // held within 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch); // held within 0..kMaxPitch
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnCreate() const { return playOnCreate_; }
    void setPlayOnCreate(bool play) { playOnCreate_ = play; }

    void play();
    // `volumeScale` (held within 0..1) multiplies the source's volume for this sound only.
    void playOneShot(const ClipRef& clip, float volumeScale = 1.0f);
    // Stops the source's clip and its one-shots.
    void stop();

    // Whether the source's own clip is playing; one-shots are counted apart.
    bool isPlaying() const { return main_.has_value(); }
    std::size_t playingOneShots() const { return oneShots_.size(); }
    // Seconds into the source's own clip (0 when it is not playing).
    double time() const { return main_ ? main_->position() : 0.0; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioModule;

    // Device seconds have passed.
    void advance(double seconds);
    template <class Visit> void forEachVoice(Visit visit) const;
    VoiceSettings settingsFor(const Voice& voice) const;
    bool ready(const ClipRef& clip, const char* operation);

    ClipRef clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnCreate_ = false;

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    AudioModule* module_ = nullptr;
    bool warnedNoClip_ = false;
};

template <class Visit> void AudioSource::forEachVoice(Visit visit) const {
    if (main_) {
        visit(*main_);
    }
    for (const Voice& voice : oneShots_) {
        visit(voice);
    }
}

} // namespace engine
