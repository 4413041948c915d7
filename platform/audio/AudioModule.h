#pragma once
// Passes sound time and keeps the output in step with the sources. At the end of every frame,
// after removed objects have gone, it tells the output which voices started, changed (volume,
// pitch, loop) or stopped, and whether anything is heard; then it moves every voice on by the
// frame's device time. So a sound started during a frame is heard from that frame on, and counts
// that frame towards its length: a one-second clip reads as playing for 60 frames at 60 frames
// per second. While the app is in the background (a hidden window, a full-screen ad over it) nothing
// is heard and every voice holds where it is, to go on from there when the app is back.

#include "platform/audio/AudioOutput.h"
#include "platform/engine/Module.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;
class Log;

class AudioModule : public Module {
public:
    explicit AudioModule(std::unique_ptr<AudioOutput> output = nullptr); // none: silent
    ~AudioModule() override;

    // Sound through the device's speakers (the system's default device when `device` is empty).
    // Without a device it logs a warning saying that sound is off and why, and stays silent.
    static std::shared_ptr<AudioModule> withSpeakers(Log& log, const std::string& device = {});

    void frameEnd(Engine& engine) override;
    void appStateChanged(Engine& engine, bool background) override;
    void shutdown(Engine& engine) override;

    // Sources and listeners sign in while they are switched on.
    void attach(AudioSource& source);
    void detach(AudioSource& source);
    void attach(AudioListener& listener);
    void detach(AudioListener& listener);

private:
    struct Rendered {
        VoiceSettings settings;
        std::uint64_t seen = 0; // pass in which its source last had it
    };

    void renderAll();
    void render(const AudioSource& source);
    void stopVoicesGone();
    void tellHeard();

    std::unique_ptr<AudioOutput> output_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    std::unordered_map<VoiceId, Rendered> rendered_;
    std::uint64_t pass_ = 0;
    bool background_ = false;
    std::optional<bool> heardTold_; // what the output was last told
};

} // namespace engine
