/*
 * Goes through the cameras once and keeps the best so far, so a later one of equal depth replaces
 * it only when it is the main camera.
 */
#include "internal/DrawCamera.h"

#include "platform/engine/Camera.h"
#include "platform/engine/SceneManager.h"

namespace engine {

Camera* DrawCamera::choose(SceneManager& scenes) {
    Camera* const main = Camera::main(scenes);
    Camera* best = nullptr;
    for (Camera* camera : scenes.findAll<Camera>()) {
        if (!camera->enabled()) {
            continue;
        }
        const bool deeper = !best || camera->depth > best->depth;
        // With depths 1, 1 and the main camera second, the first is kept until this test hands the
        // frame to the main one.
        const bool mainOfEqualDepth = best && camera == main && camera->depth == best->depth;
        if (deeper || mainOfEqualDepth) {
            best = camera;
        }
    }
    return best;
}

} // namespace engine
