#pragma once
// What a path is, in words for a message: "a folder", "a named pipe", "a device", "a socket". Used
// where a file the game reads or keeps turns out to be something else, so the player or maker is
// told what they named.

#include <filesystem>
#include <string>

namespace engine {

std::string describeFileKind(const std::filesystem::file_status& status);

} // namespace engine
