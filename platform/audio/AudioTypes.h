#pragma once

namespace engine {

// Adds the audio folder's component types (AudioSource, AudioListener) to the type registry.
void registerAudioTypes();

} // namespace engine
