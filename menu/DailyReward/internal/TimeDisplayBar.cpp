/*
 * Shows a countdown text by moving it into the label's string; without a label the text is
 * dropped.
 */
#include "DailyReward/internal/TimeDisplayBar.h"

#include "platform/ui/TextGraphic.h"

void TimeDisplayBar::describe(engine::TypeBuilder<TimeDisplayBar>& type) {
    SE_FIELD(type, timerText);
    SE_OP(type, setTimerText);
}

void TimeDisplayBar::setTimerText(std::string text) {
    if (engine::TextGraphic* label = timerText.get()) {
        label->text = std::move(text);
    }
}
