#pragma once
// The movement model that Santa on foot and the cart share. Once per physics step the input hands
// over a desired world-space move; on the ground the locomotion animator's root motion, scaled by
// m_MoveSpeedMultiplier, becomes the body's horizontal velocity; in the air physics moves the body,
// with extra gravity. The character turns itself (root motion never turns it), can jump from the
// animator's "Grounded" state, and crouches by halving its capsule, standing up only where the
// headroom allows.
//
// The two characters differ only in what the subclasses give: the ground-ray lengths at take-off
// and while rising, whether an action freezes the locomotion, and what else shows the motion
// (Santa's action animator; the cart's wheels, get-off button, sound and speed factor).

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

class CharacterLocomotion : public engine::Component {
public:
    // Ground-ray lengths that the model sets by itself (the one at rest is m_GroundCheckDistance as
    // the scene gives it).
    struct GroundRays {
        float takeOff;
        float rising;
    };

    static constexpr float kMinGravityMultiplier = 1.0f;
    static constexpr float kMaxGravityMultiplier = 4.0f;

    // Tuning, set in the scene.
    float m_MovingTurnSpeed = 360.0f; // degrees per second per unit of turn, at full forward speed
    float m_StationaryTurnSpeed = 180.0f;
    float m_JumpPower = 12.0f;          // upward speed at take-off
    float m_GravityMultiplier = 2.0f;   // while airborne; 1..4
    float m_RunCycleLegOffset = 0.2f;   // phase of the run cycle that picks the leading leg
    float m_MoveSpeedMultiplier = 1.0f; // on root-motion speed on the ground
    float m_AnimSpeedMultiplier = 1.0f; // locomotion playback speed while moving on the ground
    float m_GroundCheckDistance = 0.1f;

    // Runtime state.
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<engine::Animator> m_Animator;
    bool m_IsGrounded = false;
    float m_OrigGroundCheckDistance = 0.0f;
    static constexpr float k_Half = 0.5f;
    float m_TurnAmount = 0.0f;    // radians of the local move direction from straight ahead
    float m_ForwardAmount = 0.0f; // local z of the move
    engine::Vec3 m_GroundNormal{0.0f, 1.0f, 0.0f};
    float m_CapsuleHeight = 0.0f;
    engine::Vec3 m_CapsuleCenter{0.0f};
    engine::Ref<engine::CapsuleCollider> m_Capsule;
    bool m_Crouching = false;

    // The desired world-space move (longer than 1 counts as 1), and the crouch and jump requests.
    void Move(engine::Vec3 move, bool crouch, bool jump);

protected:
    explicit CharacterLocomotion(GroundRays rays) : rays_(rays) {}

    template <class T> static void describeTuning(engine::TypeBuilder<T>& type) {
        SE_FIELD(type, m_MovingTurnSpeed);
        SE_FIELD(type, m_StationaryTurnSpeed);
        SE_FIELD(type, m_JumpPower);
        // Read from the public field itself; a value from a scene or a script is held within 1..4.
        type.template property<float>(
            "m_GravityMultiplier", [](const T& c) { return c.m_GravityMultiplier; },
            [](T& c, float v) { c.setGravityMultiplier(v); });
        SE_FIELD(type, m_RunCycleLegOffset);
        SE_FIELD(type, m_MoveSpeedMultiplier);
        SE_FIELD(type, m_AnimSpeedMultiplier);
        SE_FIELD(type, m_GroundCheckDistance);
    }
    template <class T> static void describeRuntime(engine::TypeBuilder<T>& type) {
        SE_FIELD(type, m_Rigidbody);
        SE_FIELD(type, m_Animator);
        SE_FIELD(type, m_IsGrounded);
        SE_FIELD(type, m_OrigGroundCheckDistance);
        SE_FIELD(type, m_TurnAmount);
        SE_FIELD(type, m_ForwardAmount);
        SE_FIELD(type, m_GroundNormal);
        SE_FIELD(type, m_CapsuleHeight);
        SE_FIELD(type, m_CapsuleCenter);
        SE_FIELD(type, m_Capsule);
        SE_FIELD(type, m_Crouching);
    }

    // Whether an action holds the character still: no turn, no walk, no crouch, no jump.
    virtual bool locomotionLocked() const = 0;
    // After the turn and forward amounts of this step are known.
    virtual void steered(const engine::Vec3& /*move*/) {}
    // What shows, besides the locomotion animator, that the character moves on the ground or not.
    virtual void showMotion(bool moving) = 0;

    // Finds the body, animator and capsule and remembers the standing capsule and ground ray.
    void onStart() override;
    void onRootMotion(engine::Animator& animator) override;

private:
    void setGravityMultiplier(float multiplier);

    void CheckGroundStatus();
    void ApplyExtraTurnRotation();
    void HandleGroundOrAir(bool crouch, bool jump);
    void HandleGroundedMovement(bool crouch, bool jump);
    void HandleAirborneMovement();
    void Steer(engine::Vec3& move, bool& crouch, bool& jump);
    void ScaleCapsuleForCrouching(bool crouch);
    void PreventStandingInLowHeadroom();
    bool HeadroomBlocked();
    void UpdateAnimator(const engine::Vec3& move);
    void setGrounded(bool grounded);

    GroundRays rays_;
};
