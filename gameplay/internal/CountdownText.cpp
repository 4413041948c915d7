/*
 * Formats the level manager's remaining time for a label on each frame.
 */
#include "internal/CountdownText.h"

#include "gameplay/Game_Manager.h"
#include "platform/ui/TextGraphic.h"

#include <algorithm>
#include <cmath>

void CountdownText::describe(engine::TypeBuilder<CountdownText>& type) {
    SE_FIELD(type, label);
}

std::string CountdownText::format(float secondsLeft) {
    // Negative time counts as 0 and a started second counts whole: 117.2 becomes 118, shown as
    // "1:58".
    const int whole = static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f)));
    const int seconds = whole % 60;
    // The extra zero keeps two digits: 65 gives "1:05".
    return std::to_string(whole / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

void CountdownText::onFrame() {
    Game_Manager* manager = Game_Manager::instance.get();
    if (manager && label) {
        label->text = format(manager->timeLeft);
    }
}
