/*
 * Maps a status the caller has already fetched to a phrase without touching the disk; unlisted
 * kinds, a missing path included, get the default wording.
 */
#include "platform/engine/FileKind.h"

namespace engine {

std::string describeFileKind(const std::filesystem::file_status& status) {
    using std::filesystem::file_type;
    switch (status.type()) {
    case file_type::directory:
        return "a folder";
    case file_type::fifo:
        return "a named pipe";
    case file_type::character:
    case file_type::block:
        return "a device";
    case file_type::socket:
        return "a socket";
    default:
        return "not a regular file";
    }
}

} // namespace engine
