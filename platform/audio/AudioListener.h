#pragma once
// The ears of the scene, usually on its camera. Sound is heard while at least one listener is
// switched on (enabled, on an active object); with none, sources still play but nothing reaches
// the speakers. A cutscene hands the ears over by switching one camera's listener off and
// another's on. Sound is not placed in space: every source is heard at its own volume.

#include "platform/engine/TypeRegistry.h"

namespace engine {

class AudioModule;

class AudioListener : public Component {
public:
    static void describe(TypeBuilder<AudioListener>& type);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    AudioModule* module_ = nullptr;
};

} // namespace engine
