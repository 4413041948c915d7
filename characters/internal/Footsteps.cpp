/*
 * Adds up the level distance Santa covers from frame to frame and plays a step when the sum
 * reaches strideLength. Being in the air or seated clears the sum, while standing still keeps it.
 */
#include "internal/Footsteps.h"

#include "characters/ThirdPersonCharacter.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

void Footsteps::describe(engine::TypeBuilder<Footsteps>& type) {
    SE_FIELD(type, walker);
    SE_FIELD(type, audioSource);
    SE_FIELD(type, stepSound);
    SE_FIELD(type, strideLength);
    SE_FIELD(type, quietStep);
}

namespace {
constexpr float kPlacedDistance = 2.0f;
}

void Footsteps::onFrame() {
    ThirdPersonCharacter* santa = walker.get();
    if (!santa) {
        return;
    }
    const engine::Vec3 position = santa->object().transform().position();
    const bool onFoot = santa->m_IsGrounded && !santa->isSitting;
    if (lastPosition_ && onFoot) {
        engine::Vec3 moved = position - *lastPosition_;
        moved.y = 0.0f;
        // A jump of metres in one frame is Santa placed at a level's start, not a walk.
        if (const float distance = glm::length(moved); distance < kPlacedDistance) {
            walked_ += distance;
        }
        if (walked_ >= strideLength) {
            // The rest is dropped, so a frame gives at most one step: 0.75 plus 0.1 passes 0.8,
            // and the 0.05 over is lost.
            walked_ = 0.0f;
            step();
        }
    } else {
        walked_ = 0.0f;
    }
    // Recorded in the air and on the cart too, so the first frame back on foot does not count the
    // whole way there.
    lastPosition_ = position;
}

void Footsteps::step() {
    leftFoot_ = !leftFoot_;
    if (engine::AudioSource* source = audioSource.get(); source && stepSound) {
        source->playOneShot(stepSound, leftFoot_ ? 1.0f : quietStep);
    }
}
