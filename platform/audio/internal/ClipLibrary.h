#pragma once
// The game's clips by name. Each is made once, when its samples are first needed, and shared: a
// scene that names "coin" on ten sources holds one clip. The sounds are part of the program, like its
// component types, which is why scene files reach them through the one shared() library rather
// than through an engine: reading a field has no engine at hand. Main thread only.
//
// A clip is a file when assets/audio/<name>.ogg exists (the music), and otherwise made by the
// synthesiser (the effects). The assets folder is the one the build was made from, or the
// SE_ASSETS_DIR environment variable's.

#include "platform/audio/ClipRef.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ClipLibrary {
public:
    static ClipLibrary& shared();

    // A library whose file clips are in `audioFolder` (tests).
    explicit ClipLibrary(std::filesystem::path audioFolder);

    // None when no clip has that name. Throws std::runtime_error for a clip file that cannot be read.
    ClipRef find(std::string_view name);
    // Every clip's name, in order.
    const std::vector<std::string>& names() const { return names_; }
    // "a, b, c", for messages.
    std::string namesText() const;

private:
    std::filesystem::path fileOf(std::string_view name) const;

    std::filesystem::path audioFolder_;
    std::vector<std::string> names_;
    std::map<std::string, ClipRef, std::less<>> known_;
};

} // namespace engine
