/*
 * Treats the two sliders as the only source of truth: texts, label and icon are rewritten from
 * them each frame, and whether sound is muted is worked out from their values, not kept as a flag.
 * Dragging both to 0 therefore counts as muted too.
 */
#include "internal/VolumeDisplay.h"

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextGraphic.h"

#include <cmath>

void VolumeDisplay::describe(engine::TypeBuilder<VolumeDisplay>& type) {
    SE_FIELD(type, music);
    SE_FIELD(type, sound);
    SE_FIELD(type, musicValue);
    SE_FIELD(type, soundValue);
    SE_FIELD(type, muteLabel);
    SE_FIELD(type, muteIcon);
    SE_FIELD(type, soundOnSprite);
    SE_FIELD(type, mutedSprite);
    SE_OP(type, ToggleMute);
}

std::string VolumeDisplay::percent(float value) {
    // Rounds to the nearest percent where a plain cast would cut off: 0.456 gives "46 %", not "45
    // %".
    return std::to_string(static_cast<int>(std::lround(value * 100.0f))) + " %";
}

bool VolumeDisplay::muted() const {
    return music && sound && music->value() <= 0.0f && sound->value() <= 0.0f;
}

void VolumeDisplay::ToggleMute() {
    if (!music || !sound) {
        return;
    }
    if (muted()) {
        music->setValue(musicBefore_);
        sound->setValue(soundBefore_);
        return;
    }
    // Both values must be read before either slider is zeroed. With music at 0.4 and sound at 0,
    // this keeps 0.4 and 1.0 for the next toggle.
    musicBefore_ = music->value();
    soundBefore_ = sound->value();
    // Where one of them was already silent, unmuting brings it back at full.
    musicBefore_ = musicBefore_ > 0.0f ? musicBefore_ : 1.0f;
    soundBefore_ = soundBefore_ > 0.0f ? soundBefore_ : 1.0f;
    music->setValue(0.0f);
    sound->setValue(0.0f);
}

void VolumeDisplay::onFrame() {
    if (music && musicValue) {
        musicValue->text = percent(music->value());
    }
    if (sound && soundValue) {
        soundValue->text = percent(sound->value());
    }
    const bool silent = muted();
    if (muteLabel) {
        muteLabel->text = silent ? "Sound off" : "Sound on";
    }
    if (muteIcon) {
        muteIcon->sprite = silent ? mutedSprite : soundOnSprite;
    }
}
