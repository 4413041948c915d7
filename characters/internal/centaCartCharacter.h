#pragma once
// The cart as a vehicle: Santa's movement model with a longer ground ray after take-off and while
// rising, nothing that freezes it, and its own show of motion: the two wheel animators roll, the
// get-off button hides and the driving sound plays while it moves; standing, the button shows and
// the sound stops. It drives at 0.75 of its animation's root speed, or 1.2 in run mode.

#include "characters/CharacterLocomotion.h"
#include "platform/audio/AudioSource.h"

class centaCartCharacter : public CharacterLocomotion {
public:
    static void describe(engine::TypeBuilder<centaCartCharacter>& type);

    static constexpr float kTakeOffGroundCheck = 0.2f;
    static constexpr float kRisingGroundCheck = 0.2f;
    static constexpr float kDriveSpeedFactor = 0.75f;
    static constexpr float kRunSpeedFactor = 1.2f;

    centaCartCharacter() : CharacterLocomotion({kTakeOffGroundCheck, kRisingGroundCheck}) {}

    engine::Ref<engine::AudioSource> CartMovingSound;
    engine::Ref<engine::Animator> DerAnim;
    engine::Ref<engine::Animator> DerAnim_1;
    engine::Ref<engine::SceneObject> GetOffButton;
    bool isRunning = false;

    void run_in_placeOn() { isRunning = true; }
    void run_in_placeOff() { isRunning = false; }
    void cart_idle();
    void cart_run();

protected:
    bool locomotionLocked() const override { return false; }
    void steered(const engine::Vec3& move) override;
    void showMotion(bool moving) override;

private:
    void setWheels(engine::Animator& wheels, bool moving);
    void playDrivingSound(bool moving);
};
