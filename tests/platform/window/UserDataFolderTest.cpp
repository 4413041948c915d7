/*
 * Checks that the window and app::UserDataFolder agree on where user data goes, with XDG_DATA_HOME
 * set and with HOME alone, and that a relative XDG_DATA_HOME yields no folder. Each test points
 * HOME at a temporary folder, then sets or clears XDG_DATA_HOME, and only then asks for the path.
 * The guards undo both variables when their scope ends, so no case sees another's values.
 */
#include "app/UserDataFolder.h"
#include "platform/window/Window.h"
#include "tests/platform/engine/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for as long as it lives, then puts the old value back.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, because a later setenv may overwrite the text getenv points to.
            old_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvironmentValue() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserDataFolderTest, TheWindowKeepsItsDataInTheFolderTheHeadlessRunnerUses) {
    enginetest::TempDir home;
    const std::string data = (home.path() / "data").string();
    const struct {
        const char* name;
        const char* xdgDataHome;
    } cases[] = {{"XDG_DATA_HOME set", data.c_str()}, {"only HOME set", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvironmentValue homeValue("HOME", home.path().c_str());
        EnvironmentValue xdg("XDG_DATA_HOME", c.xdgDataHome);
        const std::optional<std::filesystem::path> folder = engine::Window::userDataFolder("santas-errand");
        ASSERT_TRUE(folder);
        EXPECT_EQ(*folder, app::UserDataFolder::path());
        EXPECT_TRUE(std::filesystem::is_directory(*folder));
    }
}

TEST(UserDataFolderTest, ARelativeXdgDataHomeIsNoFolderOfTheWindows) {
    enginetest::TempDir home;
    EnvironmentValue homeValue("HOME", home.path().c_str());
    EnvironmentValue xdg("XDG_DATA_HOME", "relative/data");
    const std::filesystem::path before = std::filesystem::current_path();
    // A relative path would resolve in here; the check below is an EXPECT so that the old
    // directory is restored even when it fails.
    std::filesystem::current_path(home.path());
    EXPECT_FALSE(engine::Window::userDataFolder("santas-errand"));
    std::filesystem::current_path(before);
}

} // namespace
