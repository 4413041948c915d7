/*
 * Copies one countdown text into the main label and the further ones; it is copied, not moved,
 * because several labels need it, and empty references are skipped.
 */
#include "Rewards/internal/SpinTimeDisplayBar.h"

#include "platform/ui/TextGraphic.h"

void SpinTimeDisplayBar::describe(engine::TypeBuilder<SpinTimeDisplayBar>& type) {
    SE_FIELD(type, texts);
    SE_FIELD(type, timerText);
    SE_OP(type, setTimerText);
}

void SpinTimeDisplayBar::setTimerText(std::string text) {
    if (engine::TextGraphic* label = timerText.get()) {
        label->text = text;
    }
    for (const auto& other : texts) {
        if (engine::TextGraphic* label = other.get()) {
            label->text = text;
        }
    }
}
