/*
 * Passes one flag on to the target and registers SetActive as an operation for the scene's
 * bindings.
 */
#include "internal/ObjectSwitch.h"

#include "platform/engine/SceneObject.h"

void ObjectSwitch::describe(engine::TypeBuilder<ObjectSwitch>& type) {
    SE_FIELD(type, target);
    SE_OP(type, SetActive);
}

void ObjectSwitch::SetActive(bool value) {
    if (engine::SceneObject* object = target.get()) {
        object->setActive(value);
    }
}
