#pragma once
// Types a label's text out one character at a time, optionally followed by a trailing cursor string,
// after an optional start delay. Works on a plain text label or a mesh text label on the same object.
// Text is UTF-8: a character is a whole code point, never half of one.
//
// Each character has its moment, timeBtwChars after the one before, counted in game time from the
// first: a frame that comes later than a character's moment types every character due by then, so
// a caption takes as long at 20 frames a second as at 144 and is done before the scene moves on.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace engine {
class Text;
class MeshText;
} // namespace engine

class typewriterUI : public engine::Component {
public:
    static void describe(engine::TypeBuilder<typewriterUI>& type);

    engine::Ref<engine::Text> _text;
    engine::Ref<engine::MeshText> _meshText;
    std::string writer;
    float delayBeforeStart = 0.0f;
    float timeBtwChars = 0.1f;
    std::string leadingChar;
    bool leadingCharBeforeDelay = false;
    bool startWriting = true;
    bool isWriting = false;

protected:
    void onEnable() override;
    void onFrame() override;
    void onDisable() override;

private:
    template <class Label> engine::Routine typeOut(engine::Ref<Label> label);
    bool characterDue(double start, std::size_t typed) const;
    void removeCursor(std::string& text) const;
};
