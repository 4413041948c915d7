#pragma once
// The game's clips by name. Each is made once, when its samples are first needed, and shared: a
// scene that names "coin" on ten sources holds one clip. The sounds are part of the program, like its
// component types, which is why scene files reach them through the one shared() library rather
// than through an engine: reading a field has no engine at hand. Main thread only.

#include "platform/audio/ClipRef.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ClipLibrary {
public:
    static ClipLibrary& shared();

    // None when no clip has that name.
    ClipRef find(std::string_view name);
    const std::vector<std::string>& names() const;
    // "a, b, c", for messages.
    std::string namesText() const;

private:
    std::map<std::string, ClipRef, std::less<>> known_;
};

} // namespace engine
