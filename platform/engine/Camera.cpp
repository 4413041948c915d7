#include "platform/engine/Camera.h"

#include "platform/engine/SceneManager.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Camera::describe(TypeBuilder<Camera>& type) {
    SE_FIELD(type, fieldOfView);
    SE_FIELD(type, nearClip);
    SE_FIELD(type, farClip);
    SE_FIELD(type, depth);
    SE_FIELD(type, lensShift);
}

Camera* Camera::main(SceneManager& scenes) {
    for (Camera* camera : scenes.findAll<Camera>()) {
        if (camera->enabled() && camera->object().compareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

glm::mat4 Camera::viewMatrix() const {
    // Our axes (x right, y up, z forward) form a left-handed frame; the view space the projection
    // expects looks down -z, so z is mirrored (which also flips triangle winding for the renderer).
    glm::mat4 world = glm::mat4_cast(transform().rotation());
    world[3] = glm::vec4(transform().position(), 1.0f);
    glm::mat4 view = glm::inverse(world);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * view;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const glm::mat4 shift = glm::translate(glm::mat4(1.0f), glm::vec3(-lensShift.x, -lensShift.y, 0.0f));
    return shift * glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

} // namespace engine
