/*
 * Eases a camera toward a spot offset from its target, then turns it toward a look point computed
 * from the target's pose. onStart saves the starting offsets and the height; onFrame works from
 * the current offsets, which changeOffSet and resetOffset replace, so a change is eased in instead
 * of jumping.
 */
#include "internal/follow_script.h"

#include "platform/engine/Engine.h"

namespace math = engine::math;

void follow_script::describe(engine::TypeBuilder<follow_script>& type) {
    SE_FIELD(type, Target);
    SE_FIELD(type, offset);
    SE_FIELD(type, LookAtOfset);
    SE_FIELD(type, DefaultOffset);
    SE_FIELD(type, defaultLookAtOffSet);
    SE_FIELD(type, yPosition);
    SE_OP(type, resetOffset);
}

void follow_script::onStart() {
    DefaultOffset = offset;
    defaultLookAtOffSet = LookAtOfset;
    yPosition = Target->position().y + offset.y;
}

void follow_script::onFrame() {
    const float dt = time().deltaTime();
    engine::Transform& camera = transform();

    engine::Vec3 forward = Target->forward();
    engine::Vec3 target = Target->position();
    engine::Vec3 position = camera.position();
    // A 0.02 second frame covers 4% of the remaining distance; the clamp keeps a frame longer than
    // half a second from overshooting.
    const float t = math::clamp01(2.0f * dt);
    // Each offset component is scaled by the same axis of forward, not rotated: facing (0, 0, 1),
    // only offset.z counts, and facing (1, 0, 0), only offset.x.
    const float goalX = target.x + offset.x * forward.x;
    const float goalZ = target.z + offset.z * forward.z;
    camera.setPosition(
        {position.x + (goalX - position.x) * t, yPosition, position.z + (goalZ - position.z) * t});

    forward = Target->forward();
    target = Target->position();
    const engine::Vec3 lookPoint{target.x + LookAtOfset.x * forward.x, target.y + LookAtOfset.y,
                                 target.z + LookAtOfset.z * forward.z};
    // Uses the position just set, so the turn matches where the camera now stands.
    const engine::Quat goal = math::lookRotation(lookPoint - camera.position(), math::kUp);
    camera.setRotation(math::slerp(camera.rotation(), goal, 10.0f * dt));
}

void follow_script::changeOffSet(float newOffSet_x, float newOffSet_y, float newOffSet_z,
                                 float newLookAtOffset_x, float newLookAtOffset_y, float newLookAtOffset_z) {
    // The new y is stored, but the height stays as onStart computed it.
    offset = {newOffSet_x, newOffSet_y, newOffSet_z};
    LookAtOfset = {newLookAtOffset_x, newLookAtOffset_y, newLookAtOffset_z};
}

void follow_script::resetOffset() {
    offset = DefaultOffset;
    LookAtOfset = defaultLookAtOffSet;
}
