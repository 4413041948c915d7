#pragma once
// Santa's steps in the snow: one step sound for every stride he walks or runs on the ground, none
// in the air, while he sits on the cart or stands. It listens to where he goes, not to the controls,
// so a push from the cart or a slide is heard as what it is.

#include "platform/audio/ClipRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeRegistry.h"

#include <optional>

class ThirdPersonCharacter;
namespace engine {
class AudioSource;
}

class Footsteps : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Footsteps>& type);

    engine::Ref<ThirdPersonCharacter> walker;
    // The effects' source, so the steps follow the sound volume.
    engine::Ref<engine::AudioSource> audioSource;
    engine::ClipRef stepSound;
    float strideLength = 0.8f; // metres between two steps
    float quietStep = 0.7f;    // every other step is this loud: feet are not twins

protected:
    void onFrame() override;

private:
    void step();

    std::optional<engine::Vec3> lastPosition_;
    float walked_ = 0.0f;
    bool leftFoot_ = false;
};
