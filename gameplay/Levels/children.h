#pragma once
// Marks a child who can receive a gift, and whether it has had one.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

class children : public engine::Component {
public:
    static void describe(engine::TypeBuilder<children>& type);

    bool isGiftGiven = false;

    void GiftToChildren() { isGiftGiven = true; }
};
