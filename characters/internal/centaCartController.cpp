/*
 * Builds the cart's move from the stick; m_Cam only selects the frame, its own pose is not read.
 */
#include "internal/centaCartController.h"

#include <algorithm>

bool centaCartController::updateMove(float horizontal, float vertical) {
    const bool ownFrame = static_cast<bool>(m_Cam);
    const engine::Vec3 forward = ownFrame ? transform().forward() : engine::math::kForward;
    const engine::Vec3 right = ownFrame ? transform().right() : engine::math::kRight;
    // Stick at -0.8 gives 0 forward; sideways still counts.
    m_Move = std::max(vertical, 0.0f) * forward + horizontal * right;
    return true;
}
