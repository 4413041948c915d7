/*
 * Turns the cart's steering and its moving or standing state into animator parameters, a speed
 * factor, the get-off button and a looping decision for the driving sound.
 */
#include "internal/centaCartCharacter.h"

void centaCartCharacter::describe(engine::TypeBuilder<centaCartCharacter>& type) {
    describeTuning(type);
    SE_FIELD(type, CartMovingSound);
    describeRuntime(type);
    SE_FIELD(type, DerAnim);
    SE_FIELD(type, DerAnim_1);
    SE_FIELD(type, GetOffButton);
    SE_FIELD(type, isRunning);
    SE_OP(type, run_in_placeOn);
    SE_OP(type, run_in_placeOff);
    SE_OP(type, cart_idle);
    SE_OP(type, cart_run);
}

void centaCartCharacter::cart_idle() {
    // Sets DerAnim alone; the next showMotion overwrites it, along with DerAnim_1.
    setWheels(*DerAnim, false);
}

void centaCartCharacter::cart_run() {
    setWheels(*DerAnim, true);
}

void centaCartCharacter::steered(const engine::Vec3& move) {
    DerAnim->setFloat("forward", move.z);
    DerAnim_1->setFloat("forward", m_ForwardAmount);
    DerAnim->setFloat("turn", m_TurnAmount);
    DerAnim_1->setFloat("turn", m_TurnAmount);
}

void centaCartCharacter::showMotion(bool moving) {
    GetOffButton->setActive(!moving);
    setWheels(*DerAnim, moving);
    setWheels(*DerAnim_1, moving);
    // Run mode counts only while moving: a standing cart gets 0.75 even with isRunning set.
    m_MoveSpeedMultiplier = moving && isRunning ? kRunSpeedFactor : kDriveSpeedFactor;
    playDrivingSound(moving);
}

void centaCartCharacter::setWheels(engine::Animator& wheels, bool moving) {
    // The two flags are written together and stay opposite, so the animator never sees both set.
    wheels.setBool("idle", !moving);
    wheels.setBool("run", moving);
}

void centaCartCharacter::playDrivingSound(bool moving) {
    engine::AudioSource& sound = *CartMovingSound;
    if (!moving) {
        sound.stop();
    } else if (!sound.isPlaying()) {
        // Started only when silent, so repeated calls while driving don't restart the clip.
        sound.play();
    }
}
