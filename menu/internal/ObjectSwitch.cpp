#include "internal/ObjectSwitch.h"

#include "platform/engine/SceneObject.h"

void ObjectSwitch::describe(engine::TypeBuilder<ObjectSwitch>& type) {
    type.field("target", &ObjectSwitch::target).op("SetActive", &ObjectSwitch::SetActive);
}

void ObjectSwitch::SetActive(bool value) {
    if (engine::SceneObject* object = target.get()) {
        object->setActive(value);
    }
}
