#include "TimeLines/internal/typewriterUI.h"

#include "platform/engine/Engine.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/Text.h"

namespace {
// Sums of frame times miss a character's moment by rounding; this much early still counts as on time.
constexpr double kDueSlack = 1e-6;

// Length in bytes of the UTF-8 character that starts with `lead`; a stray byte counts as one.
std::size_t characterLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    if (lead >= 0xC2) {
        return 2;
    }
    return 1;
}
} // namespace

void typewriterUI::describe(engine::TypeBuilder<typewriterUI>& type) {
    SE_FIELD(type, writer);
    SE_FIELD(type, delayBeforeStart);
    SE_FIELD(type, timeBtwChars);
    SE_FIELD(type, leadingChar);
    SE_FIELD(type, leadingCharBeforeDelay);
    SE_FIELD(type, startWriting);
    SE_FIELD(type, isWriting);
}

void typewriterUI::onEnable() {
    _text = getComponent<engine::Text>();
    _meshText = getComponent<engine::MeshText>();
}

void typewriterUI::onFrame() {
    if (!startWriting || isWriting) {
        return;
    }
    startWriting = false;
    isWriting = true;
    if (engine::Text* text = _text.get()) {
        writer = text->text;
        text->text.clear();
        startRoutine(typeOut(_text));
    }
    if (engine::MeshText* mesh = _meshText.get()) {
        writer = mesh->text;
        mesh->text.clear();
        startRoutine(typeOut(_meshText));
    }
}

void typewriterUI::onDisable() {
    // Switching the label's object off stops the typing run; without this the typewriter would stay
    // "writing" for good and never serve a request again.
    if (!object().activeInHierarchy()) {
        isWriting = false;
    }
}

template <class Label> engine::Routine typewriterUI::typeOut(engine::Ref<Label> label) {
    label->text = leadingCharBeforeDelay ? leadingChar : "";
    if (delayBeforeStart > 0.0f) {
        co_await engine::wait::seconds(delayBeforeStart);
    }
    const std::string toType = writer;
    const double start = time().time();
    std::size_t typed = 0;
    for (std::size_t i = 0; i < toType.size(); ++typed) {
        while (!characterDue(start, typed)) {
            co_await engine::wait::nextFrame();
        }
        const std::size_t length =
            std::min(characterLength(static_cast<unsigned char>(toType[i])), toType.size() - i);
        std::string& shown = label->text;
        removeCursor(shown);
        shown.append(toType, i, length);
        shown += leadingChar;
        i += length;
    }
    // The run ends one step after the last character.
    while (!characterDue(start, typed)) {
        co_await engine::wait::nextFrame();
    }
    removeCursor(label->text);
    startWriting = false;
    isWriting = false;
}

// Whether the character at position `typed` (from 0) of a run that began at `start` is due.
bool typewriterUI::characterDue(double start, std::size_t typed) const {
    return time().time() >= start + static_cast<double>(typed) * timeBtwChars - kDueSlack;
}

void typewriterUI::removeCursor(std::string& text) const {
    // Only the cursor itself: text someone else wrote into the label meanwhile stays whole.
    if (!leadingChar.empty() && text.size() >= leadingChar.size() &&
        text.compare(text.size() - leadingChar.size(), leadingChar.size(), leadingChar) == 0) {
        text.erase(text.size() - leadingChar.size());
    }
}
