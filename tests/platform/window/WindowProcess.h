#pragma once
// Runs the game in a real window, under a virtual X display of its own (xvfb-run) with Mesa's
// software renderer, and reads the pictures it writes.

#include "tests/e2e/GameProcess.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace windowtest {

inline constexpr const char* kSecondsAllowed = "120"; // a hung game fails rather than stalls the suite

inline bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::error_code ignored;
        if (!folder.empty() && std::filesystem::exists(std::filesystem::path(folder) / program, ignored)) {
            return true;
        }
    }
    return false;
}

// Runs the game under its own virtual display, as `timeout … xvfb-run -a … santas-errand ARGS`.
inline e2e::GameRun runInWindowOnce(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"timeout",
                                  kSecondsAllowed,
                                  "xvfb-run",
                                  "-a",
                                  "-s",
                                  "-screen 0 1920x1920x24",
                                  SE_BINARY_DIR "/santas-errand"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env{"LIBGL_ALWAYS_SOFTWARE=1"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.starts_with("ASAN_OPTIONS=")) {
            // The display's libraries (D-Bus, the GL driver, unloaded before the check) keep a few
            // allocations to the end; our own code's leaks are checked by every headless run.
            env.push_back(entry + ":detect_leaks=0");
        } else if (!entry.starts_with("SDL_VIDEODRIVER=") && !entry.starts_with("LIBGL_ALWAYS_SOFTWARE=")) {
            env.push_back(entry);
        }
    }
    return e2e::runProcess(std::move(argv), std::move(env));
}

// Two runs starting at once may pick the same free display number; the loser tries again.
inline e2e::GameRun runInWindow(const std::vector<std::string>& arguments) {
    e2e::GameRun run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        run = runInWindowOnce(arguments);
        if (run.err.find("Xvfb failed to start") == std::string::npos) {
            break;
        }
    }
    return run;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    std::tuple<int, int, int> at(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline Picture readPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        return picture;
    }
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        picture.width = static_cast<int>(image.width);
        picture.height = static_cast<int>(image.height);
    }
    return picture;
}

} // namespace windowtest
