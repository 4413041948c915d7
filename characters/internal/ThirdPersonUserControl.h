#pragma once
// Santa's input: the stick moves him relative to the main camera's view, levelled onto the ground,
// so a camera looking down still walks him at full speed.

#include "characters/ThirdPersonCharacter.h"
#include "internal/PlayerInput.h"

class ThirdPersonUserControl : public PlayerInput<ThirdPersonCharacter> {
public:
    static void describe(engine::TypeBuilder<ThirdPersonUserControl>& type);

    // The object whose camera gives "forward".
    static constexpr char kMainCameraName[] = "MainCamera";

    engine::Vec3 m_CamForward{0.0f};

protected:
    // Re-acquires the main camera whenever the reference is missing or names another object; that
    // step repeats the last move.
    bool updateMove(float horizontal, float vertical) override;
};
