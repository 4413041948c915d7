/*
 * Makes the gift flag and the operation that sets it reachable by name.
 */
#include "gameplay/Levels/children.h"

void children::describe(engine::TypeBuilder<children>& type) {
    SE_FIELD(type, isGiftGiven);
    SE_OP(type, GiftToChildren);
}
