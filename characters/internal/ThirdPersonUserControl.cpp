/*
 * Turns the stick into a world-space move along the main camera's axes, keeping hold of that
 * camera between physics steps.
 */
#include "internal/ThirdPersonUserControl.h"

#include "platform/engine/Camera.h"

void ThirdPersonUserControl::describe(engine::TypeBuilder<ThirdPersonUserControl>& type) {
    describeInput(type);
    SE_FIELD(type, m_CamForward);
}

bool ThirdPersonUserControl::updateMove(float horizontal, float vertical) {
    if (engine::Transform* cam = m_Cam.get(); cam && cam->object().name() == kMainCameraName) {
        const engine::Vec3 forward = cam->forward();
        // Renormalizing keeps the length 1 at any tilt; a vertical view gives zero.
        m_CamForward = engine::math::normalizeOrZero({forward.x, 0.0f, forward.z});
        m_Move = vertical * m_CamForward + horizontal * cam->right();
        return true;
    }
    engine::Camera* main = engine::Camera::main(scenes());
    if (!main) {
        // False makes the base skip Move, so a latched jump waits.
        return false;
    }
    m_Cam = main->transform();
    return true;
}
