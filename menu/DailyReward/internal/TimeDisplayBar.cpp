#include "DailyReward/internal/TimeDisplayBar.h"

#include "platform/ui/TextGraphic.h"

void TimeDisplayBar::describe(engine::TypeBuilder<TimeDisplayBar>& type) {
    type.field("timerText", &TimeDisplayBar::timerText).op("setTimerText", &TimeDisplayBar::setTimerText);
}

void TimeDisplayBar::setTimerText(std::string text) {
    if (engine::TextGraphic* label = timerText.get()) {
        label->text = std::move(text);
    }
}
