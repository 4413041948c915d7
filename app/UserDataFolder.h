#pragma once
// Where this user's game data lives when no window layer is there to ask:
// $XDG_DATA_HOME/santas-errand, or ~/.local/share/santas-errand.

#include <filesystem>

namespace app {

class UserDataFolder {
public:
    // Throws std::runtime_error when neither XDG_DATA_HOME nor HOME names an absolute folder.
    static std::filesystem::path path();
    static std::filesystem::path prefsFile() { return path() / "prefs.sqlite"; }
};

} // namespace app
