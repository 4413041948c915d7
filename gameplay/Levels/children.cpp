#include "gameplay/Levels/children.h"

void children::describe(engine::TypeBuilder<children>& type) {
    type.field("isGiftGiven", &children::isGiftGiven).op("GiftToChildren", &children::GiftToChildren);
}
