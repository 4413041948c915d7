/*
 * Keeps an audio output in step with the voices of the signed-in sources by comparing each pass
 * with what the output was last told. A pass stamps every voice it meets with its own number,
 * starts or changes voices where needed, then stops those left with an older stamp. The frame's
 * end renders before it advances, so a new voice is started at its present position before the
 * frame's time is added. A change to or from the background runs the same pass at once.
 */
#include "platform/audio/AudioModule.h"

#include "internal/OpenAlOutput.h"
#include "internal/SilentOutput.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

#include <algorithm>

namespace engine {

namespace {
template <class T> void signIn(std::vector<Ref<T>>& list, T& member) {
    // Signing in twice keeps one entry, so a source is not advanced twice in a frame.
    if (std::find(list.begin(), list.end(), &member) == list.end()) {
        list.emplace_back(&member);
    }
}
template <class T> void signOut(std::vector<Ref<T>>& list, T& member) {
    // Empty refs are swept out along with the member; signing out a member that is not listed is
    // harmless.
    std::erase_if(list, [&member](const Ref<T>& ref) { return !ref || ref == &member; });
}
} // namespace

// With no output given a silent one stands in, so the rest of the class calls output_ without a
// null check.
AudioModule::AudioModule(std::unique_ptr<AudioOutput> output)
    : output_(output ? std::move(output) : std::make_unique<SilentOutput>()) {}

AudioModule::~AudioModule() = default;

std::shared_ptr<AudioModule> AudioModule::withSpeakers(Log& log, const std::string& device) {
    std::string whyNot;
    std::unique_ptr<OpenAlOutput> speakers = OpenAlOutput::open(device, log, whyNot);
    if (!speakers) {
        log.warning("Sound is off: " + whyNot);
        return std::make_shared<AudioModule>();
    }
    log.info("Sound plays on \"" + speakers->deviceName() + "\"");
    return std::make_shared<AudioModule>(std::move(speakers));
}

void AudioModule::attach(AudioSource& source) {
    signIn(sources_, source);
}

void AudioModule::detach(AudioSource& source) {
    signOut(sources_, source);
}

void AudioModule::attach(AudioListener& listener) {
    signIn(listeners_, listener);
}

void AudioModule::detach(AudioListener& listener) {
    signOut(listeners_, listener);
}

void AudioModule::frameEnd(Engine& engine) {
    renderAll();
    // In the background every voice holds its place, to go on from there when the app is back.
    const double elapsed = background_ ? 0.0 : engine.time().unscaledDeltaTime();
    // No null check is needed: renderAll has just removed the empty refs, and advancing a source
    // changes only its own voices.
    for (const Ref<AudioSource>& source : sources_) {
        source->advance(elapsed);
    }
}

void AudioModule::renderAll() {
    // A new number makes every stamp from earlier passes out of date, which is how stopVoicesGone
    // tells the voices that were not met.
    ++pass_;
    std::erase_if(sources_, [](const Ref<AudioSource>& source) { return !source; });
    for (const Ref<AudioSource>& source : sources_) {
        render(*source);
    }
    stopVoicesGone();
    tellHeard();
}

void AudioModule::render(const AudioSource& source) {
    source.forEachVoice([&](const Voice& voice) {
        VoiceSettings settings = source.settingsFor(voice);
        if (background_) {
            settings.pitch = 0.0f; // holds the voice where it is
        }
        // An entry that exists is left as it was, so its old settings can be compared below. A
        // voice whose volume drops from 1 to 0.5 gives one start, one change in the pass after the
        // drop, and no call in later passes while nothing differs.
        auto [entry, isNew] = rendered_.try_emplace(voice.id(), Rendered{settings, pass_});
        if (isNew) {
            output_->start(voice.id(), voice.clip(), settings, voice.position());
            return;
        }
        entry->second.seen = pass_;
        if (entry->second.settings != settings) {
            entry->second.settings = settings;
            output_->change(voice.id(), settings);
        }
    });
}

void AudioModule::stopVoicesGone() {
    std::erase_if(rendered_, [this](const auto& entry) {
        if (entry.second.seen == pass_) {
            return false;
        }
        // Its source has ended it, replaced it, signed out or gone.
        output_->stop(entry.first);
        return true;
    });
}

void AudioModule::tellHeard() {
    std::erase_if(listeners_, [](const Ref<AudioListener>& listener) { return !listener; });
    const bool heard = !listeners_.empty() && !background_;
    // An empty heardTold_ differs from both true and false, so the first pass always tells the
    // output.
    if (heardTold_ != heard) {
        heardTold_ = heard;
        output_->setHeard(heard);
    }
}

// At once, not at the frame's end: a hidden window runs no frames until it is back.
void AudioModule::appStateChanged(Engine&, bool background) {
    // Set before the pass, which reads it for both the pitch and whether anything is heard.
    background_ = background;
    renderAll();
}

void AudioModule::shutdown(Engine&) {
    for (const auto& entry : rendered_) {
        output_->stop(entry.first);
    }
    rendered_.clear();
    // Closes the device; sources that play on are rendered nowhere.
    output_ = std::make_unique<SilentOutput>();
    // The new output has been told nothing yet, so a later pass must tell it afresh.
    heardTold_.reset();
}

} // namespace engine
