#pragma once
// Reads the JSON of scene files, template libraries, the build list and animator controllers, with
// limits a broken or hostile file cannot get past: a file of at most kLargestFile bytes, and at most
// kDeepestNesting lists and objects inside each other (the scene builder follows the nesting on the
// stack). A key that appears twice in one object is refused: the second would silently win.
// Every refusal is a SceneFileError naming the file and the place (line and column, or the JSON
// pointer of the object).

#include "platform/engine/Json.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class JsonReader {
public:
    static constexpr std::uintmax_t kLargestFile = 16 * 1024 * 1024;
    static constexpr int kDeepestNesting = 128;

    static Json readFile(const std::filesystem::path& file);
    // `file` names the text in messages.
    static Json parse(std::string_view text, const std::string& file);
};

} // namespace engine
