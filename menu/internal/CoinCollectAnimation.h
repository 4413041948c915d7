#pragma once
// A short coin burst on the user interface, played every time its object is switched on: the coins
// pop up one after another, each growing from nothing while drifting a little in a random direction,
// then fly one after another to the destination, each with a sound, and vanish there. When the last
// has landed it raises onAnimationComplete and switches its own object off, which puts every coin
// back at its place, at scale 0, for the next burst. All waits are game time.

#include "platform/audio/ClipRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/TypeRegistry.h"

#include <vector>

namespace engine {
class AudioSource;
class RectTransform;
} // namespace engine

class CoinCollectAnimation : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CoinCollectAnimation>& type);

    std::vector<engine::Ref<engine::RectTransform>> images;
    engine::Ref<engine::Transform> destinationPoint;
    float scaleDuration = 0.5f;
    float scatterRadius = 50.0f;
    float moveDuration = 1.0f;
    float delayBetweenImages = 0.1f;
    float delayBetweenMovements = 0.2f;
    engine::Ref<engine::AudioSource> audioSource;
    engine::ClipRef moveSound;
    engine::Event onAnimationComplete;
    // Each coin's world position when the object was first switched on.
    std::vector<engine::Vec3> originalPositions;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void ResetImages();
    engine::Routine PlayAnimation();
    engine::Routine ScaleAndScatterImage(engine::Ref<engine::RectTransform> image);
    engine::Routine MoveImage(engine::Ref<engine::RectTransform> image, engine::Vec3 targetPosition,
                              float duration);
    void PlayMoveSound();
};
