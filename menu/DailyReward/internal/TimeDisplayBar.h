#pragma once
// The countdown label of a reward window.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace engine {
class TextGraphic;
}

class TimeDisplayBar : public engine::Component {
public:
    static void describe(engine::TypeBuilder<TimeDisplayBar>& type);

    engine::Ref<engine::TextGraphic> timerText;

    // Writes into the label when there is one.
    void setTimerText(std::string text);
};
