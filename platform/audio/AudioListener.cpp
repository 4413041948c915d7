#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioModule.h"
#include "platform/engine/Engine.h"

namespace engine {

void AudioListener::describe(TypeBuilder<AudioListener>& type) {
    // Scene files set it with the usual "enabled" key; scripts and dumps reach it as a field.
    type.property("enabled", &AudioListener::enabled, &AudioListener::setEnabled);
}

void AudioListener::onEnable() {
    module_ = engine().findModule<AudioModule>();
    if (module_) {
        module_->attach(*this);
    }
}

void AudioListener::onDisable() {
    if (module_) {
        module_->detach(*this);
        module_ = nullptr;
    }
}

} // namespace engine
