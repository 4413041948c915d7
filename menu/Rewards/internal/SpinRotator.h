#pragma once
// The prize wheel: a 2D body that a spin speeds up past 2000 degrees a second and then slows to a
// stop. While it turns, the number on the segment label nearest the pointer is the prize; once it
// stops, the prize rises with a "+" for a second, is handed to the caller, and after five seconds
// more the reward bar goes. Where the wheel stops follows from its start angle, the frame times and
// the body's settings; each spin first turns the wheel by an angle drawn from the game's seeded
// random numbers, so prizes vary and a run repeats for its seed.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class TextGraphic;
} // namespace engine

class SpinRotator : public engine::Component {
public:
    using RewardHandler = std::function<void(int)>;

    static void describe(engine::TypeBuilder<SpinRotator>& type);

    static constexpr float kTopSpeed = 2000.0f; // degrees per second; the slow-down starts above it
    static constexpr float kStopSpeed = 10.0f;  // the wheel stops below this
    static constexpr double kPrizeShownSeconds = 5.0;

    engine::Ref<engine::SceneObject> rotator;
    float IncreasingAngularSpeed = 200.0f;
    float DecreasingAngularSpeed = 100.0f;
    std::string lastRewardPrefKey = "rewardText";
    engine::Ref<engine::TextGraphic> rewardText;
    engine::Ref<engine::TextGraphic> lastRewardUpdated;
    engine::Ref<engine::SceneObject> rewardBar;
    std::vector<engine::Ref<engine::TextGraphic>> texts;
    engine::Ref<engine::SceneObject> pointer;
    engine::Ref<engine::AudioSource> spingAudiSource;

    // The last prize won, kept in the store under lastRewardPrefKey (0 when none).
    int lastReward() const;
    void setLastReward(int value);

    // Spins the wheel; `rewardComplete`, when set, receives the prize once it has risen.
    void StartRotating(RewardHandler rewardComplete);
    // The label whose rectangle stands nearest the object; of equal distances the first in the list.
    // None, with a warning, when either is missing or the list is empty.
    engine::TextGraphic*
    GetMinimumDistanceText(const engine::SceneObject* referenceObject,
                           const std::vector<engine::Ref<engine::TextGraphic>>& textObjects);

    void SetActiveRewardBar(bool value);
    void SetSpinAudioSourceVolume(float volume);
    void SetSpinAudioSourcePitch(float pitch);

protected:
    void onStart() override;

private:
    engine::Routine RotateSpin(RewardHandler rewardComplete);
    engine::Routine MoveRewardTextUp(RewardHandler rewardComplete);
    void showPrizeUnderPointer();
    void showLastReward();
    void followSpinSound(float angularVelocity);
};
