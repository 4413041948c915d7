#pragma once
// The wheel's countdown: one main label and any number of further labels showing the same text.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine {
class TextGraphic;
}

class SpinTimeDisplayBar : public engine::Component {
public:
    static void describe(engine::TypeBuilder<SpinTimeDisplayBar>& type);

    std::vector<engine::Ref<engine::TextGraphic>> texts;
    engine::Ref<engine::TextGraphic> timerText;

    // Writes into every label there is.
    void setTimerText(std::string text);
};
