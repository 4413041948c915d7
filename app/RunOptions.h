#pragma once
// What one run of santas-errand was asked to do, as read from its command line (see CommandLine).

#include "platform/services/DevicePlatform.h"
#include "platform/services/LocalDateTime.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace app {

// A scene of the build list, by build index or by name.
using SceneChoice = std::variant<int, std::string>;

// The screen's size in pixels, as a window's or a phone's.
struct ScreenSize {
    int width = 1280;
    int height = 720;
};

struct RunOptions {
    bool help = false;
    bool headless = false;
    std::optional<SceneChoice> scene;
    std::optional<int> level;
    std::optional<std::filesystem::path> prefs;
    std::uint64_t seed = 1;
    std::optional<engine::LocalDateTime> clock;
    engine::Platform platform = engine::Platform::Android;
    bool offline = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> script;
    bool autoplay = false;        // the bot plays the levels
    std::optional<double> monkey; // seconds to play at random (see Monkey)
    bool dumpState = false;
    bool stats = false;
    std::optional<std::filesystem::path> screenshot; // the window's last frame, as PNG
    std::optional<std::filesystem::path> layoutReport; // what the last frame shows, for layout checks
    ScreenSize size;                                 // of the window, or of the headless screen
};

} // namespace app
