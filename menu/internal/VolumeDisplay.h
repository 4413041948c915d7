#pragma once
// The settings screen's volumes as a player reads and sets them: each slider's value written beside
// it in percent, and one switch that mutes music and sound together and brings back what they were.
// The menu stores the sliders every frame, so whatever is set here is kept without "Save".

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace engine {
class Image;
class Slider;
class TextGraphic;
} // namespace engine

class VolumeDisplay : public engine::Component {
public:
    static void describe(engine::TypeBuilder<VolumeDisplay>& type);

    engine::Ref<engine::Slider> music;
    engine::Ref<engine::Slider> sound;
    engine::Ref<engine::TextGraphic> musicValue;
    engine::Ref<engine::TextGraphic> soundValue;
    engine::Ref<engine::TextGraphic> muteLabel;
    engine::Ref<engine::Image> muteIcon;
    std::string soundOnSprite = "ui/sound.png";
    std::string mutedSprite = "ui/mute.png";

    // Both to 0, remembering them; or, when both are 0, back to what they were (full when unknown).
    void ToggleMute();

    static std::string percent(float value);

protected:
    void onFrame() override;

private:
    bool muted() const;

    float musicBefore_ = 1.0f;
    float soundBefore_ = 1.0f;
};
