#pragma once
// Plays a sound again and again with a pause after each, but never while the intro is shown.

#include "platform/audio/ClipRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {
class AudioSource;
}

class PlayAudioAfterInterval : public engine::Component {
public:
    static void describe(engine::TypeBuilder<PlayAudioAfterInterval>& type);

    engine::ClipRef audioClip;
    float interval = 8.0f;
    engine::Ref<engine::AudioSource> audioSource;

protected:
    void onEnable() override;

private:
    engine::Routine repeat();
};
