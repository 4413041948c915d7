/*
 * Turns the wheel and settles the prize in two chained routines. RotateSpin drives the body's
 * angular velocity frame by frame, up and then down, and writes the prize under the pointer to the
 * store as it goes. At standstill it passes the caller's handler to MoveRewardTextUp, which lifts
 * the prize label, reads the prize back from its text, calls the handler and then resets the
 * display. The stored last prize is the value both routines share.
 */
#include "Rewards/internal/SpinRotator.h"

#include "internal/RisingLabel.h"
#include "internal/WholeNumber.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/TextGraphic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

void SpinRotator::describe(engine::TypeBuilder<SpinRotator>& type) {
    SE_FIELD(type, rotator);
    SE_FIELD(type, IncreasingAngularSpeed);
    SE_FIELD(type, DecreasingAngularSpeed);
    SE_FIELD(type, lastRewardPrefKey);
    SE_FIELD(type, rewardText);
    SE_FIELD(type, lastRewardUpdated);
    SE_FIELD(type, rewardBar);
    SE_FIELD(type, texts);
    SE_FIELD(type, pointer);
    SE_FIELD(type, spingAudiSource);
    type.property("lastReward", &SpinRotator::lastReward, &SpinRotator::setLastReward);
    SE_OP(type, SetActiveRewardBar);
    SE_OP(type, SetSpinAudioSourceVolume);
    SE_OP(type, SetSpinAudioSourcePitch);
}

int SpinRotator::lastReward() const {
    return service<engine::PreferenceStore>().getInt(lastRewardPrefKey, 0);
}

void SpinRotator::setLastReward(int value) {
    service<engine::PreferenceStore>().setInt(lastRewardPrefKey, value);
}

void SpinRotator::onStart() {
    // The reward bar and the sound belong to a running spin, so both start switched off, while the
    // prize of an earlier run is read from the store and shown.
    SetActiveRewardBar(false);
    SetSpinAudioSourceVolume(0.0f);
    showLastReward();
}

void SpinRotator::StartRotating(RewardHandler rewardComplete) {
    startRoutine(RotateSpin(std::move(rewardComplete)));
}

// The handler is taken by value because the routine is suspended between frames; a reference could
// outlive the caller's object.
engine::Routine SpinRotator::RotateSpin(RewardHandler rewardComplete) {
    SetActiveRewardBar(true);
    engine::Ref<engine::Rigidbody2D> body = rotator ? rotator->getComponent<engine::Rigidbody2D>() : nullptr;
    if (!body) {
        log().error(
            "SpinRotator on \"" + object().path() +
            "\": its rotator has no Rigidbody2D, so the wheel cannot turn; give the wheel object one.");
        co_return;
    }
    // Where the wheel stops follows from where it starts: a start drawn from the game's seeded random
    // numbers makes the prize differ from spin to spin and run to run, yet repeat for a seed.
    rotator->transform().rotate(engine::Vec3(0.0f, 0.0f, 1.0f), random().range(0.0f, 360.0f),
                                engine::Space::World);
    // Turns false once and stays so for the rest of the spin. With the default 200, a frame of
    // 0.02 s adds 4 degrees per second, so from rest the wheel needs about ten seconds to pass
    // 2000, leaving aside the body's own damping.
    bool speedingUp = true;
    while (true) {
        // Runs before the speed is tested, so the frame that stops the wheel has already stored
        // the prize for its final position.
        showPrizeUnderPointer();
        const float v = body->angularVelocity();
        if (speedingUp) {
            body->setAngularVelocity(v + time().deltaTime() * IncreasingAngularSpeed);
            speedingUp = body->angularVelocity() <= kTopSpeed;
        } else if (v < kStopSpeed && v > -kStopSpeed) {
            // The stop band from -10 to 10 must be wider than one slow-down step. With a physics
            // step of 0.02 s and the default 100 a step is 2; a step above 20 could jump the band,
            // and the speed would then keep growing in the negative direction.
            body->setAngularVelocity(0.0f);
            SetSpinAudioSourceVolume(0.0f);
            startRoutine(MoveRewardTextUp(std::move(rewardComplete)));
            co_return;
        } else {
            // Once per drawn frame, scaled by the physics step rather than the frame time.
            body->setAngularVelocity(v - time().fixedDeltaTime() * DecreasingAngularSpeed);
        }
        // Not reached in the frame that stops the wheel, so the silence set there is kept.
        followSpinSound(body->angularVelocity());
        co_await engine::wait::endOfFrame();
    }
}

void SpinRotator::showPrizeUnderPointer() {
    const engine::TextGraphic* nearest = GetMinimumDistanceText(pointer.get(), texts);
    if (!nearest) {
        return;
    }
    // The prize is stored in each frame of the spin, not just at the end. A label that is no whole
    // number leaves the previous value, and the reward label shows the stored number rather than
    // the raw text.
    if (std::optional<int> prize = WholeNumber::parse(nearest->text)) {
        setLastReward(*prize);
    } else {
        log().warning("The wheel's label \"" + nearest->object().path() + "\" reads \"" + nearest->text +
                      "\", which is no whole number; the prize stays " + std::to_string(lastReward()) +
                      ". Give every segment label its prize in the scene.");
    }
    if (engine::TextGraphic* shown = rewardText.get()) {
        shown->text = std::to_string(lastReward());
    }
}

void SpinRotator::followSpinSound(float angularVelocity) {
    // Pitch is full from 1000 degrees per second, volume only at top speed: at 500 the pitch is
    // 0.5 and the volume 0.25.
    SetSpinAudioSourcePitch(std::clamp(angularVelocity / 1000.0f, 0.0f, 1.0f));
    SetSpinAudioSourceVolume(std::abs(angularVelocity) / kTopSpeed);
}

engine::TextGraphic*
SpinRotator::GetMinimumDistanceText(const engine::SceneObject* referenceObject,
                                    const std::vector<engine::Ref<engine::TextGraphic>>& textObjects) {
    if (!referenceObject || textObjects.empty()) {
        log().warning("Reference object or text objects list is not properly set.");
        return nullptr;
    }
    const engine::Vec3 from = referenceObject->transform().position();
    engine::TextGraphic* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& candidate : textObjects) {
        engine::TextGraphic* label = candidate.get();
        const engine::RectTransform* rect = label ? label->rectTransform() : nullptr;
        // An empty reference or a label without a rectangle is passed over; when that leaves no
        // candidate the result is null and the caller keeps the stored prize.
        if (!rect) {
            continue;
        }
        const float distance = glm::distance(rect->position(), from);
        if (distance < best) {
            best = distance;
            nearest = label;
        }
    }
    return nearest;
}

engine::Routine SpinRotator::MoveRewardTextUp(RewardHandler rewardComplete) {
    // Stays empty when there is no reward label; the handler then gets the stored prize without a
    // rise before it.
    std::optional<RisingLabel> label;
    if (engine::TextGraphic* shown = rewardText.get()) {
        label.emplace(*shown);
    }
    while (label && label->rising()) {
        label->rise(time().deltaTime());
        co_await engine::wait::endOfFrame();
    }
    if (label) {
        // The position goes back at once but the text only after the pause, so the prize stays
        // readable meanwhile.
        label->putBackPosition();
        // The label showed the prize under the pointer; that is what is paid.
        if (std::optional<int> prize = WholeNumber::parse(label->originalText())) {
            setLastReward(*prize);
        }
    }
    // Calling an empty std::function throws, hence the test. The call comes before the pause, so
    // the payment does not wait for the display.
    if (rewardComplete) {
        rewardComplete(lastReward());
    }
    co_await engine::wait::seconds(kPrizeShownSeconds);
    if (label) {
        label->putBackText();
    }
    SetActiveRewardBar(false);
    showLastReward();
}

void SpinRotator::showLastReward() {
    if (engine::TextGraphic* shown = lastRewardUpdated.get()) {
        shown->text = std::to_string(lastReward());
    }
}

void SpinRotator::SetActiveRewardBar(bool value) {
    if (engine::SceneObject* bar = rewardBar.get()) {
        bar->setActive(value);
    }
}

void SpinRotator::SetSpinAudioSourceVolume(float volume) {
    if (engine::AudioSource* source = spingAudiSource.get()) {
        source->setVolume(volume);
    }
}

void SpinRotator::SetSpinAudioSourcePitch(float pitch) {
    if (engine::AudioSource* source = spingAudiSource.get()) {
        source->setPitch(pitch);
    }
}
