#pragma once
// Buttons that make sense only while Santa carries the sack (the drop button): shown exactly while
// the sack is in his hand, hidden otherwise. Sits on an object that stays active while the controls
// are up (their canvas), since a hidden button runs nothing of its own.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <vector>

class ThirdPersonCharacter;

class ShownWhileCarrying : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ShownWhileCarrying>& type);

    engine::Ref<ThirdPersonCharacter> player;
    std::vector<engine::Ref<engine::SceneObject>> targets;

protected:
    void onFrame() override;
};
