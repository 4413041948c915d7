/*
 * Fills the global type registry with the two audio components, the source and then the listener.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace engine {

void registerAudioTypes() {
    TypeRegistry& types = TypeRegistry::global();
    types.add<AudioSource>();
    types.add<AudioListener>();
}

} // namespace engine
