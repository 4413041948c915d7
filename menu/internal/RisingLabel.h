#pragma once
// The rise of a paid amount: the label gets a "+" after its text and climbs 100 units a second (world
// units, straight up) until more than a second has passed. Its owner's routine steps it once a frame
// and puts its text and place back when the owner's rules say so.

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <string>

namespace engine {
class TextGraphic;
}

class RisingLabel {
public:
    static constexpr float kRiseSpeed = 100.0f;
    static constexpr float kRiseSeconds = 1.0f;

    // Remembers the label's text and world position, and appends "+".
    explicit RisingLabel(engine::TextGraphic& label);

    bool rising() const { return elapsed_ <= kRiseSeconds; }
    // One frame of `frameTime` seconds. A label that has gone is left alone.
    void rise(float frameTime);
    void putBackText();
    void putBackPosition();
    const std::string& originalText() const { return text_; }

private:
    engine::Ref<engine::TextGraphic> label_;
    std::string text_;
    engine::Vec3 position_;
    float elapsed_ = 0.0f;
};
