#pragma once
// Lets the menu scene's buttons and events open and close things: a window's open button, a reward
// entry's tick, a coin burst started by a payment. Scene bindings call SetActive with true or false.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

class ObjectSwitch : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ObjectSwitch>& type);

    engine::Ref<engine::SceneObject> target;

    // Switches the target on or off; nothing without a target.
    void SetActive(bool value);
};
