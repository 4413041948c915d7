/*
 * Works out the user's data folder from the environment, trying XDG_DATA_HOME before HOME. It
 * builds the path without creating the folder.
 */
#include "app/UserDataFolder.h"

#include <cstdlib>
#include <stdexcept>

namespace app {

namespace {
// Relative values are ignored, as the XDG base directory rules ask.
std::filesystem::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable becomes an empty path, which is not absolute, so unset, empty and relative
    // values all come back empty and make path() go on to its next choice.
    std::filesystem::path folder = value ? value : "";
    return folder.is_absolute() ? folder : std::filesystem::path();
}
} // namespace

std::filesystem::path UserDataFolder::path() {
    if (std::filesystem::path data = absoluteFromEnvironment("XDG_DATA_HOME"); !data.empty()) {
        return data / "santas-errand";
    }
    if (std::filesystem::path home = absoluteFromEnvironment("HOME"); !home.empty()) {
        return home / ".local" / "share" / "santas-errand";
    }
    throw std::runtime_error("cannot find the user's data folder (neither XDG_DATA_HOME nor HOME is set): "
                             "choose the preference file with --prefs");
}

} // namespace app
