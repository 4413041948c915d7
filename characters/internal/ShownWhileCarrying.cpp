/*
 * Polls the player's carry flag every frame and copies it to the targets, so nothing has to
 * announce a pick-up or drop.
 */
#include "internal/ShownWhileCarrying.h"

#include "characters/ThirdPersonCharacter.h"
#include "platform/engine/SceneObject.h"

void ShownWhileCarrying::describe(engine::TypeBuilder<ShownWhileCarrying>& type) {
    SE_FIELD(type, player);
    SE_FIELD(type, targets);
}

void ShownWhileCarrying::onFrame() {
    if (!player) {
        return;
    }
    for (const auto& target : targets) {
        // Empty references are skipped; setActive runs only on a change.
        if (engine::SceneObject* object = target.get();
            object && object->activeSelf() != player->giftInHand) {
            object->setActive(player->giftInHand);
        }
    }
}
