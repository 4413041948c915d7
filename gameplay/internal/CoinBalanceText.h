#pragma once
// The stored coin balance written on a label every frame (the gameplay scene's counter, which the
// cleared screen's coins fly into).

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {
class TextGraphic;
}

class CoinBalanceText : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CoinBalanceText>& type);

    engine::Ref<engine::TextGraphic> label;

protected:
    void onFrame() override;
};
