/*
 * Runs one endless routine, started on enable if there is an audio source, that waits for a screen
 * other than the intro, plays the clip and pauses.
 */
#include "internal/PlayAudioAfterInterval.h"

#include "gameplay/Game_Manager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace {
constexpr int kIntroScreen = 9;
}

void PlayAudioAfterInterval::describe(engine::TypeBuilder<PlayAudioAfterInterval>& type) {
    SE_FIELD(type, audioClip);
    SE_FIELD(type, interval);
    SE_FIELD(type, audioSource);
}

void PlayAudioAfterInterval::onEnable() {
    if (audioSource) {
        startRoutine(repeat());
    }
}

engine::Routine PlayAudioAfterInterval::repeat() {
    for (;;) {
        // Without a live manager the condition stays false, so the sound waits for one as well.
        co_await engine::wait::until([] {
            Game_Manager* manager = Game_Manager::instance.get();
            return manager && manager->currentScreen != kIntroScreen;
        });
        audioSource->playOneShot(audioClip);
        // Counted from the call above, which is not awaited.
        co_await engine::wait::seconds(interval);
    }
}
