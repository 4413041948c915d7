/*
 * Hands out synthesised clips by name, making each on its first lookup and returning the
 * remembered one after that.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/audio/ClipSynthesizer.h"

namespace engine {

ClipLibrary& ClipLibrary::shared() {
    static ClipLibrary library;
    return library;
}

ClipRef ClipLibrary::find(std::string_view name) {
    if (auto it = made_.find(name); it != made_.end()) {
        return it->second;
    }
    std::optional<AudioClip> clip = ClipSynthesizer::make(name);
    // An unknown name is not remembered, so asking for it again goes back to the synthesiser.
    if (!clip) {
        return ClipRef();
    }
    ClipRef ref(std::make_shared<const AudioClip>(std::move(*clip)));
    made_.emplace(std::string(name), ref);
    return ref;
}

const std::vector<std::string>& ClipLibrary::names() const {
    return ClipSynthesizer::names();
}

std::string ClipLibrary::namesText() const {
    std::string text;
    for (const std::string& name : names()) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

} // namespace engine
