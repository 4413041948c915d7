#pragma once
// What the two input components share: the jump press is latched every frame until a physics step
// hands it on, and every physics step the stick, the jump and the crouch key (C) go to the
// character's Move. How the stick becomes a world-space move is each component's own.

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Controls.h"

template <class Character> class PlayerInput : public engine::Component {
public:
    engine::Ref<Character> m_Character;
    engine::Ref<engine::Transform> m_Cam;
    engine::Vec3 m_Move{0.0f}; // the last world-space move handed to the character
    bool m_Jump = false;       // a jump press not yet handed on

protected:
    template <class T> static void describeInput(engine::TypeBuilder<T>& type) {
        SE_FIELD(type, m_Character);
        SE_FIELD(type, m_Cam);
        SE_FIELD(type, m_Move);
        SE_FIELD(type, m_Jump);
    }

    // Sets m_Move from the stick; false when this step must leave the character alone.
    virtual bool updateMove(float horizontal, float vertical) = 0;

    void onStart() override { m_Character = getComponent<Character>(); }

    void onFrame() override {
        if (!m_Jump) {
            m_Jump = service<engine::Controls>().buttonDown("Jump");
        }
    }

    void onPhysicsStep() override {
        const auto& controls = service<engine::Controls>();
        const bool crouch = controls.keyHeld(engine::Key::C);
        if (!updateMove(controls.axis("Horizontal"), controls.axis("Vertical"))) {
            return;
        }
        m_Character->Move(m_Move, crouch, m_Jump);
        m_Jump = false;
    }
};
