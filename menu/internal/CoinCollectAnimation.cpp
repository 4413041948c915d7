/*
 * Runs the burst as routines that start other routines: enabling resets the coins and starts
 * PlayAnimation, which launches one growth and later one flight per coin without waiting for
 * either to return. Timed waits alone keep the two phases apart, so durations and delays have to
 * be tuned together. The positions recorded once in onCreate are what both enabling and disabling
 * restore.
 */
#include "internal/CoinCollectAnimation.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace {
constexpr float kFullTurn = 6.2831855f;

// Callers loop only while elapsed < duration, so duration is above 0 here and the division is
// defined.
float progress(float elapsed, float duration) {
    return engine::math::clamp01(elapsed / duration);
}
} // namespace

void CoinCollectAnimation::describe(engine::TypeBuilder<CoinCollectAnimation>& type) {
    SE_FIELD(type, images);
    SE_FIELD(type, destinationPoint);
    SE_FIELD(type, scaleDuration);
    SE_FIELD(type, scatterRadius);
    SE_FIELD(type, moveDuration);
    SE_FIELD(type, delayBetweenImages);
    SE_FIELD(type, delayBetweenMovements);
    SE_FIELD(type, audioSource);
    SE_FIELD(type, moveSound);
    SE_FIELD(type, onAnimationComplete);
    SE_FIELD(type, originalPositions);
}

void CoinCollectAnimation::onCreate() {
    originalPositions.clear();
    for (const auto& image : images) {
        // An empty slot still gets an entry, so index i means the same coin in both lists.
        originalPositions.push_back(image ? image->position() : engine::Vec3(0.0f));
    }
}

void CoinCollectAnimation::onEnable() {
    ResetImages();
    startRoutine(PlayAnimation());
}

void CoinCollectAnimation::onDisable() {
    ResetImages();
}

void CoinCollectAnimation::ResetImages() {
    for (std::size_t i = 0; i < images.size() && i < originalPositions.size(); ++i) {
        if (engine::RectTransform* coin = images[i].get()) {
            coin->setPosition(originalPositions[i]);
            coin->setLocalScale(engine::Vec3(0.0f));
            // MoveImage switches a coin off when it lands, so without this the next burst would
            // stay invisible.
            coin->object().setActive(true);
        }
    }
}

engine::Routine CoinCollectAnimation::PlayAnimation() {
    for (const auto& coin : images) {
        startRoutine(ScaleAndScatterImage(coin));
        co_await engine::wait::seconds(delayBetweenImages);
    }
    // Lets the coin launched last finish growing, since growth and flight both set its position.
    // With 0.5 s growth and 0.1 s spacing, the last of ten coins starts near 0.9 s and is grown
    // near 1.4 s; flights begin near 1.5 s.
    co_await engine::wait::seconds(scaleDuration);
    for (const auto& coin : images) {
        PlayMoveSound();
        startRoutine(MoveImage(coin, destinationPoint->position(), moveDuration));
        co_await engine::wait::seconds(delayBetweenMovements);
    }
    co_await engine::wait::seconds(moveDuration);
    onAnimationComplete.raise();
    object().setActive(false);
}

engine::Routine CoinCollectAnimation::ScaleAndScatterImage(engine::Ref<engine::RectTransform> image) {
    const engine::Vec3 startScale(0.0f);
    const engine::Vec3 targetScale(1.0f);
    const engine::Vec3 startPosition = image->position();
    const float angle = random().range(0.0f, kFullTurn);
    // A unit direction times scatterRadius puts each coin on a circle, not somewhere inside it:
    // angle 0 with radius 50 moves it 50 units along x.
    const engine::Vec3 scattered =
        startPosition + engine::Vec3(std::cos(angle), std::sin(angle), 0.0f) * scatterRadius;
    for (float elapsed = 0.0f; elapsed < scaleDuration;) {
        const float t = progress(elapsed, scaleDuration);
        image->setLocalScale(glm::mix(startScale, targetScale, t));
        image->setPosition(glm::mix(startPosition, scattered, t));
        elapsed += time().deltaTime();
        co_await engine::wait::nextFrame();
    }
    // The loop ends with the last written t still below 1, so the end values are set outright.
    image->setLocalScale(targetScale);
    image->setPosition(scattered);
}

engine::Routine CoinCollectAnimation::MoveImage(engine::Ref<engine::RectTransform> image,
                                                engine::Vec3 targetPosition, float duration) {
    const engine::Vec3 startPosition = image->position();
    for (float elapsed = 0.0f; elapsed < duration;) {
        image->setPosition(glm::mix(startPosition, targetPosition, progress(elapsed, duration)));
        elapsed += time().deltaTime();
        co_await engine::wait::nextFrame();
    }
    image->setPosition(targetPosition);
    image->object().setActive(false);
}

void CoinCollectAnimation::PlayMoveSound() {
    if (engine::AudioSource* source = audioSource.get(); source && moveSound) {
        source->playOneShot(moveSound);
    }
}
