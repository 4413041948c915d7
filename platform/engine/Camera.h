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

    // Null when the loaded scenes have none.
    static Camera* main(SceneManager& scenes);

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
};

} // namespace engine
