/*
 * Pins where the preferences file goes by swapping environment variables for the length of a case.
 * An absolute XDG_DATA_HOME wins; when it is unset, empty or relative, .local/share under HOME is
 * used. With neither variable set the lookup throws.
 */
#include "app/UserDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

// Sets (or, for nullopt, unsets) an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may go stale when setenv
        // changes the variable.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        apply(value);
    }
    ~ScopedEnv() { apply(old_); }

private:
    void apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            // Unset and empty are different states, and the cases cover both, so nullopt must
            // remove the variable.
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserDataFolderTest, FollowsTheXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string prefs;
    };
    const std::vector<Case> cases = {
        {"/data", "/home/santa", "/data/santas-errand/prefs.sqlite"},
        {std::nullopt, "/home/santa", "/home/santa/.local/share/santas-errand/prefs.sqlite"},
        {"", "/home/santa", "/home/santa/.local/share/santas-errand/prefs.sqlite"},
        {"relative/data", "/home/santa", "/home/santa/.local/share/santas-errand/prefs.sqlite"},
    };
    for (const Case& c : cases) {
        // Both guards end with the loop body, so each case starts from the real environment.
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(app::UserDataFolder::prefsFile(), std::filesystem::path(c.prefs));
    }
}

TEST(UserDataFolderTest, WithoutAnyFolderItAsksForPrefs) {
    ScopedEnv dataHome("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    try {
        app::UserDataFolder::prefsFile();
        ADD_FAILURE() << "found a folder";
    } catch (const std::runtime_error& e) {
        // The error has to name the option that gets the user out of it.
        EXPECT_NE(std::string(e.what()).find("--prefs"), std::string::npos);
    }
}

} // namespace
