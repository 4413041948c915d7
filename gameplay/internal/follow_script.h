#pragma once
// Keeps a camera behind and above a moving target and turns it smoothly toward a point near the
// target. The offsets' x and z are scaled by the target's forward direction; the height is fixed at
// start (the target's height plus offset.y) and never follows the target.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeRegistry.h"

class follow_script : public engine::Component {
public:
    static void describe(engine::TypeBuilder<follow_script>& type);

    engine::Ref<engine::Transform> Target;
    engine::Vec3 offset{0.0f};
    engine::Vec3 LookAtOfset{0.0f};
    engine::Vec3 DefaultOffset{0.0f};
    engine::Vec3 defaultLookAtOffSet{0.0f};
    float yPosition = 0.0f;

    void changeOffSet(float newOffSet_x, float newOffSet_y, float newOffSet_z, float newLookAtOffset_x,
                      float newLookAtOffset_y, float newLookAtOffset_z);
    void resetOffset();

protected:
    void onStart() override;
    void onFrame() override;
};
