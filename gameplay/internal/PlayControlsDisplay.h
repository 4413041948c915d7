#pragma once
// Shows the on-screen controls only while the level is being played: from the hand-over (or the end
// of the countdown) on, and behind the pause and end screens, the joystick and the action buttons
// go, so the win and the cleared screen are seen whole. Sits on the controls' canvas object and
// switches that canvas's drawing and pointer handling, never the object itself: which buttons are
// active stays the player character's business, and the level manager still switches the whole
// object off and on around the child's walk.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

class PlayControlsDisplay : public engine::Component {
public:
    static void describe(engine::TypeBuilder<PlayControlsDisplay>& type);

protected:
    void onFrame() override;
};
