/*
 * Finds clips by name, first as files in the audio folder and then among the synthesiser's
 * recipes. A lookup takes only the length and stores a maker for the samples, so decoding or
 * synthesis waits until they are asked for. Clips that were found stay in a map and are shared by
 * later lookups, while the list of names is taken once, when the library is built.
 */
#include "internal/ClipLibrary.h"

#include "internal/ClipSynthesizer.h"
#include "internal/OggFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr const char* kClipFileExtension = ".ogg";

std::filesystem::path defaultAudioFolder() {
    const char* override = std::getenv("SE_ASSETS_DIR");
    // An empty variable counts as unset and leaves the built-in folder in use.
    const std::filesystem::path assets = override && *override ? override : SE_ASSETS_DIR;
    return assets / "audio";
}

std::vector<std::string> clipNames(const std::filesystem::path& audioFolder) {
    std::vector<std::string> names = ClipSynthesizer::names();
    // With an error code, a folder that cannot be opened gives an empty iteration instead of a
    // throw, leaving just the synthesised names.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(audioFolder, ignored)) {
        if (entry.path().extension() == kClipFileExtension) {
            names.push_back(entry.path().stem().string());
        }
    }
    // unique removes only neighbours, so the sort must come first. A name with both a file and a
    // recipe is in the list twice until then.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// A file that read well when its length was taken but not when it is played (changed on disk since)
// plays as silence of the promised length, so nothing downstream sees a clip of another length.
AudioClip decodeOrSilence(const std::string& name, const std::filesystem::path& file, double seconds) {
    try {
        return OggFile::decode(name, file);
    } catch (const std::exception&) {
        // Rounded up so the silence is not shorter than promised: 0.25 seconds is 5512.5 samples
        // and becomes 5513.
        constexpr int kRate = 22050;
        return AudioClip(name, kRate,
                         std::vector<float>(static_cast<std::size_t>(std::ceil(seconds * kRate))));
    }
}

} // namespace

ClipLibrary& ClipLibrary::shared() {
    static ClipLibrary library(defaultAudioFolder());
    return library;
}

// names_ is built from the member audioFolder_, which must stay declared before it; the parameter
// has been moved from by then.
ClipLibrary::ClipLibrary(std::filesystem::path audioFolder)
    : audioFolder_(std::move(audioFolder)), names_(clipNames(audioFolder_)) {}

std::filesystem::path ClipLibrary::fileOf(std::string_view name) const {
    return audioFolder_ / (std::string(name) + kClipFileExtension);
}

ClipRef ClipLibrary::find(std::string_view name) {
    if (auto it = known_.find(name); it != known_.end()) {
        return it->second;
    }
    std::string key(name);
    ClipRef ref;
    if (std::filesystem::path file = fileOf(name); std::filesystem::is_regular_file(file)) {
        // A throw here comes before the clip is remembered, so the next lookup tries the file
        // again.
        const double seconds = OggFile::length(file);
        // The maker runs long after this call, so it holds its own copies of the name and path.
        ref = ClipRef(std::make_shared<const SharedClip>(
            key, seconds, [key, file, seconds] { return decodeOrSilence(key, file, seconds); }));
    } else if (std::optional<double> seconds = ClipSynthesizer::length(name)) {
        // The maker uses the result unchecked because the length lookup has just shown that the
        // fixed recipe table has this name.
        ref = ClipRef(
            std::make_shared<const SharedClip>(key, *seconds, [key] { return *ClipSynthesizer::make(key); }));
    } else {
        return ClipRef();
    }
    known_.emplace(std::move(key), ref);
    return ref;
}

std::string ClipLibrary::namesText() const {
    std::string text;
    for (const std::string& name : names_) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

} // namespace engine
