#pragma once
// The clips that are files: Ogg Vorbis in the assets folder's audio/ (the music, rendered from our
// own notes by art/music/render). The length comes from the file's headers alone, so headless runs
// never decode; the samples are decoded, mixed down to mono, when a clip is first played.

#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <string>

namespace engine {

class OggFile {
public:
    // Seconds of the file. Throws std::runtime_error naming the file and why it cannot be read.
    static double length(const std::filesystem::path& file);
    // The whole file as a mono clip. Throws std::runtime_error naming the file and the problem.
    static AudioClip decode(std::string name, const std::filesystem::path& file);
};

} // namespace engine
