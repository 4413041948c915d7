/*
 * Copies the stored coin count into the label each frame, so a balance changed elsewhere shows
 * without notification; an unset label is skipped.
 */
#include "internal/CoinBalanceText.h"

#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/TextGraphic.h"
#include "shared/PrefKeys.h"

#include <string>

void CoinBalanceText::describe(engine::TypeBuilder<CoinBalanceText>& type) {
    SE_FIELD(type, label);
}

void CoinBalanceText::onFrame() {
    if (label) {
        label->text = std::to_string(service<engine::PreferenceStore>().getInt(PrefKeys::Coins));
    }
}
