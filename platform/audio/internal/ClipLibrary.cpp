#include "internal/ClipLibrary.h"

#include "internal/ClipSynthesizer.h"

namespace engine {

ClipLibrary& ClipLibrary::shared() {
    static ClipLibrary library;
    return library;
}

ClipRef ClipLibrary::find(std::string_view name) {
    if (auto it = known_.find(name); it != known_.end()) {
        return it->second;
    }
    std::optional<double> seconds = ClipSynthesizer::length(name);
    if (!seconds) {
        return ClipRef();
    }
    std::string key(name);
    ClipRef ref(
        std::make_shared<const SharedClip>(key, *seconds, [key] { return *ClipSynthesizer::make(key); }));
    known_.emplace(std::move(key), ref);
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
