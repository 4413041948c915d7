/*
 * Turns a desired move into turning, jumping, capsule size and animator parameters. Move runs the
 * steps in a fixed order, and they communicate through fields: the ground check sets m_IsGrounded,
 * which picks ground or air handling, and the ray length chosen there serves the next call's
 * ground check. Walking speed is not set in Move; it comes back from the animator through
 * onRootMotion. onStart has to run first, because it fills the references that the steps use.
 */
#include "characters/CharacterLocomotion.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace {

// The ground ray starts this far above the character's feet.
constexpr float kGroundRayLift = 0.1f;
constexpr float kAnimatorDampTime = 0.1f;
// Must equal the state's name in the controller; if the two differ, no jump request is accepted.
constexpr char kGroundedState[] = "Grounded";
// A body resting on the ground reads a small upward speed while the solver pushes it out of the
// floor; only a clear upward speed counts as rising. Otherwise a character that has landed would keep
// the short rising ray, never find the ground again and stay airborne for good.
constexpr float kRisingSpeed = 1.0f;

} // namespace

// Below 1 the extra force in HandleAirborneMovement would point against gravity; at exactly 1 it
// is zero. A value of 0.5 becomes 1, and 9 becomes 4.
void CharacterLocomotion::setGravityMultiplier(float multiplier) {
    m_GravityMultiplier = engine::math::clamp(multiplier, kMinGravityMultiplier, kMaxGravityMultiplier);
}

void CharacterLocomotion::onStart() {
    m_Animator = getComponent<engine::Animator>();
    m_Rigidbody = getComponent<engine::Rigidbody>();
    m_Capsule = getComponent<engine::CapsuleCollider>();
    m_CapsuleHeight = m_Capsule->height();
    m_CapsuleCenter = m_Capsule->center();
    m_Rigidbody->setFreezeRotation(engine::AxisFlags::all());
    // Saved now because jumps and air time overwrite m_GroundCheckDistance; this copy is what the
    // falling character gets back.
    m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

void CharacterLocomotion::Move(engine::Vec3 move, bool crouch, bool jump) {
    // Shorter moves keep their length, so a half-strength input walks at half strength, and a zero
    // move is never normalized.
    if (glm::length(move) > 1.0f) {
        move = glm::normalize(move);
    }
    move = transform().inverseTransformDirection(move);
    CheckGroundStatus();
    move = engine::math::projectOnPlane(move, m_GroundNormal);
    // Works with the turn and forward amounts of the previous call, since Steer sets the new ones
    // only further down.
    ApplyExtraTurnRotation();
    HandleGroundOrAir(crouch, jump);
    Steer(move, crouch, jump);
    ScaleCapsuleForCrouching(crouch);
    PreventStandingInLowHeadroom();
    // Once more with the requests after the steering: an airborne character thus gets the extra
    // gravity twice a step, and a take-off above is followed at once by the airborne handling.
    HandleGroundOrAir(crouch, jump);
    UpdateAnimator(move);
}

void CharacterLocomotion::setGrounded(bool grounded) {
    // Flag and root motion change together: in the air the body keeps its own velocity.
    m_IsGrounded = grounded;
    m_Animator->setApplyRootMotion(grounded);
}

void CharacterLocomotion::CheckGroundStatus() {
    // Lifting the origin keeps the ray from starting inside the floor. The lift uses up part of
    // the length: a distance of 0.3 reaches 0.2 below the feet.
    const engine::Vec3 origin = transform().position() + engine::math::kUp * kGroundRayLift;
    auto hit = service<engine::PhysicsWorld>().raycast(origin, -engine::math::kUp, m_GroundCheckDistance);
    m_GroundNormal = hit ? hit->normal : engine::math::kUp;
    setGrounded(hit.has_value());
}

void CharacterLocomotion::ApplyExtraTurnRotation() {
    // With the default speeds, forward 0 gives 180, 0.5 gives 270 and 1 gives 360. The turn amount
    // is in radians, so a target 90 degrees to the side while standing turns at about 1.57 * 180 =
    // 283 degrees per second.
    const float turnSpeed = engine::math::lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
    transform().rotate(engine::math::kUp, m_TurnAmount * turnSpeed * time().deltaTime());
}

void CharacterLocomotion::HandleGroundOrAir(bool crouch, bool jump) {
    if (m_IsGrounded) {
        HandleGroundedMovement(crouch, jump);
    } else {
        HandleAirborneMovement();
    }
}

void CharacterLocomotion::HandleGroundedMovement(bool crouch, bool jump) {
    if (!jump || crouch || m_Animator->currentStateName(0) != kGroundedState) {
        return;
    }
    const engine::Vec3 velocity = m_Rigidbody->velocity();
    // Only the vertical part is replaced, so a running jump keeps its horizontal speed.
    m_Rigidbody->setVelocity({velocity.x, m_JumpPower, velocity.z});
    setGrounded(false);
    m_GroundCheckDistance = rays_.takeOff;
}

void CharacterLocomotion::HandleAirborneMovement() {
    const engine::Vec3 gravity = service<engine::PhysicsWorld>().gravity();
    // The world already applies gravity once, so only the surplus is added: multiplier 2 adds one
    // more gravity, 1 adds nothing.
    m_Rigidbody->addForce(gravity * m_GravityMultiplier - gravity);
    m_GroundCheckDistance =
        m_Rigidbody->velocity().y > kRisingSpeed ? rays_.rising : m_OrigGroundCheckDistance;
}

// The arguments are references so that a lock also clears what Move passes to the capsule, the
// second ground or air pass and the animator.
void CharacterLocomotion::Steer(engine::Vec3& move, bool& crouch, bool& jump) {
    if (locomotionLocked()) {
        m_TurnAmount = 0.0f;
        m_ForwardAmount = 0.0f;
        move = engine::Vec3(0.0f);
        crouch = false;
        jump = false;
        return;
    }
    // The angle from local forward: x 0, z 1 gives 0; x 1, z 0 gives about 1.57; the sign tells
    // the side.
    m_TurnAmount = std::atan2(move.x, move.z);
    m_ForwardAmount = move.z;
    steered(move);
}

void CharacterLocomotion::ScaleCapsuleForCrouching(bool crouch) {
    if (m_IsGrounded && crouch) {
        // Halves once per crouch. Without the flag a held crouch would shrink 1.8 to 0.9, then
        // 0.45, and so on with each step.
        if (!m_Crouching) {
            m_Capsule->setHeight(m_Capsule->height() * k_Half);
            // Halving the centre as well keeps the lower end at the feet: centre 0.9 with height
            // 1.8 becomes 0.45 with 0.9.
            m_Capsule->setCenter(m_Capsule->center() * k_Half);
            m_Crouching = true;
        }
        return;
    }
    if (HeadroomBlocked()) {
        m_Crouching = true;
        return;
    }
    // Restores the sizes saved in onStart instead of doubling, so it does no harm when the capsule
    // is already at full height.
    m_Capsule->setHeight(m_CapsuleHeight);
    m_Capsule->setCenter(m_CapsuleCenter);
    m_Crouching = false;
}

void CharacterLocomotion::PreventStandingInLowHeadroom() {
    if (!m_Crouching && HeadroomBlocked()) {
        m_Crouching = true;
    }
}

bool CharacterLocomotion::HeadroomBlocked() {
    // Tests for the standing height even while crouched. With radius 0.4 and height 1.8, a sphere
    // of 0.2 starts 0.2 above the feet and travels 1.6. The narrower sphere does not catch on
    // walls at the character's side.
    const float radius = m_Capsule->radius() * k_Half;
    const engine::Vec3 origin = transform().position() + engine::math::kUp * radius;
    return service<engine::PhysicsWorld>()
        .sphereCast(origin, radius, engine::math::kUp, m_CapsuleHeight - radius)
        .has_value();
}

void CharacterLocomotion::UpdateAnimator(const engine::Vec3& move) {
    const float dt = time().deltaTime();
    engine::Animator& animator = *m_Animator;
    animator.setFloat("Forward", m_ForwardAmount, kAnimatorDampTime, dt);
    animator.setFloat("Turn", m_TurnAmount, kAnimatorDampTime, dt);
    animator.setBool("Crouch", m_Crouching);
    animator.setBool("OnGround", m_IsGrounded);
    // Jump is written only in the air and JumpLeg only on the ground, so each keeps its last value
    // through the other phase; the leading leg stays as it was at take-off.
    if (!m_IsGrounded) {
        animator.setFloat("Jump", m_Rigidbody->velocity().y);
    }
    // The offset shifts the phase and repeat wraps it: 0.9 + 0.2 becomes 0.1 and gives a positive
    // leg, 0.4 + 0.2 = 0.6 a negative one.
    const float cycle =
        engine::math::clamp01(engine::math::repeat(animator.normalizedTime(0) + m_RunCycleLegOffset, 1.0f));
    const float leg = (cycle < k_Half ? 1.0f : -1.0f) * m_ForwardAmount;
    if (m_IsGrounded) {
        animator.setFloat("JumpLeg", leg);
    }
    const bool moving = m_IsGrounded && glm::length(move) > 0.0f;
    animator.setSpeed(moving ? m_AnimSpeedMultiplier : 1.0f);
    showMotion(moving);
}

void CharacterLocomotion::onRootMotion(engine::Animator& animator) {
    const float dt = time().deltaTime();
    // Another animator's motion must not drive the body, and the division below needs a dt above
    // zero.
    if (&animator != m_Animator.get() || !m_IsGrounded || dt <= 0.0f) {
        return;
    }
    // Turns a distance into a speed: 0.06 in a step of 0.02 gives 3 at multiplier 1. The body's
    // vertical speed is kept, so gravity and slopes still act.
    const engine::Vec3 step = animator.deltaPosition() * m_MoveSpeedMultiplier / dt;
    m_Rigidbody->setVelocity({step.x, m_Rigidbody->velocity().y, step.z});
}
