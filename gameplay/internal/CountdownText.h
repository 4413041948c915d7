#pragma once
// The seconds left of the level's countdown, written beside the bar as minutes and seconds ("1:58"),
// rounded up so that "0:00" shows only when the time is out. Reads the live level manager every
// frame; writes nothing when there is none.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace engine {
class TextGraphic;
}

class CountdownText : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CountdownText>& type);

    engine::Ref<engine::TextGraphic> label;

    static std::string format(float secondsLeft);

protected:
    void onFrame() override;
};
