#pragma once
// The cart's input: with m_Cam set the stick works in the cart's own frame (sideways turns, forward
// drives, whatever the camera does); without it, in world axes. The cart never reverses: pulling
// the stick back only stops it.

#include "internal/PlayerInput.h"
#include "internal/centaCartCharacter.h"

class centaCartController : public PlayerInput<centaCartCharacter> {
public:
    static void describe(engine::TypeBuilder<centaCartController>& type) { describeInput(type); }

protected:
    bool updateMove(float horizontal, float vertical) override;
};
