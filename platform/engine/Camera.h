#pragma once
// A camera: where the game is seen from. The scene's main camera is the first enabled camera, in
// hierarchy order, on an object tagged "MainCamera" and active in the hierarchy.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

class Camera : public Component {
public:
    static void describe(TypeBuilder<Camera>& type);

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f; // cameras draw in order of depth; the highest ends on top
    // Slides the picture within the frame without turning the camera, in half frames (x right, y up):
    // y -0.5 shows what lay a quarter of the frame below the middle in the middle. A camera whose
    // pose is given by someone else still frames its subject this way.
    Vec2 lensShift{0.0f, 0.0f};

    // Null when the loaded scenes have none.
    static Camera* main(SceneManager& scenes);

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
};

} // namespace engine
