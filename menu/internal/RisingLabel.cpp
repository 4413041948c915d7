/*
 * Moves a label step by step from wherever it stands, while keeping its first text and place for
 * an exact return.
 */
#include "internal/RisingLabel.h"

#include "platform/ui/TextGraphic.h"

RisingLabel::RisingLabel(engine::TextGraphic& label)
    : label_(label), text_(label.text), position_(label.transform().position()) {
    label.text = text_ + "+";
}

void RisingLabel::rise(float frameTime) {
    elapsed_ += frameTime;
    if (engine::TextGraphic* label = label_.get()) {
        engine::Transform& place = label->transform();
        // Scaling by frame time keeps the speed independent of the frame rate: a 0.02 s frame
        // climbs 2 units.
        place.setPosition(place.position() + engine::Vec3(0.0f, frameTime * kRiseSpeed, 0.0f));
    }
}

void RisingLabel::putBackText() {
    if (engine::TextGraphic* label = label_.get()) {
        label->text = text_;
    }
}

void RisingLabel::putBackPosition() {
    if (engine::TextGraphic* label = label_.get()) {
        label->transform().setPosition(position_);
    }
}
