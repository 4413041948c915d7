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

// Runs `command` under a virtual display of its own, as `timeout … xvfb-run -a -s SERVER COMMAND`; the
// game's runs get Mesa's software renderer. Two runs starting at once may pick the same free display
// number; the loser tries again.
inline e2e::GameRun runUnderDisplay(const std::vector<std::string>& command, const std::string& server) {
    std::vector<std::string> argv{"timeout", kSecondsAllowed, "xvfb-run", "-a", "-s", server};
    argv.insert(argv.end(), command.begin(), command.end());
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
    e2e::GameRun run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        run = e2e::runProcess(argv, env);
        if (run.err.find("Xvfb failed to start") == std::string::npos) {
            break;
        }
    }
    return run;
}

// Runs the game in a window: `santas-errand ARGS` under its own virtual display.
inline e2e::GameRun runInWindow(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{SE_BINARY_DIR "/santas-errand"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runUnderDisplay(command, "-screen 0 1920x1920x24");
}

// Runs the game in a window on a 1280x720 display whose screen the X server keeps in a file, and
// copies what the screen shows at each of `moments` (seconds into the run, rising) into `folder` as
// shown-0.xwd, shown-1.xwd, … (XWD pictures).
inline e2e::GameRun runInWindowShowing(const std::vector<std::string>& arguments,
                                       const std::vector<int>& moments, const std::filesystem::path& folder) {
    const std::filesystem::path screens = folder / "screens";
    std::filesystem::create_directories(screens);
    std::string script = "\"$0\" \"$@\" &";
    int slept = 0;
    for (std::size_t i = 0; i < moments.size(); ++i) {
        script += " sleep " + std::to_string(moments[i] - slept) + "; cp '" +
                  (screens / "Xvfb_screen0").string() + "' '" +
                  (folder / ("shown-" + std::to_string(i) + ".xwd")).string() + "';";
        slept = moments[i];
    }
    script += " wait $!";
    std::vector<std::string> command{"sh", "-c", script, SE_BINARY_DIR "/santas-errand"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runUnderDisplay(command, "-screen 0 1280x720x24 -fbdir " + screens.string());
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

// An XWD picture of a true-colour screen with 32 bits a pixel, as the virtual X server keeps it;
// empty when the file is not one.
inline Picture readScreenXwd(const std::filesystem::path& file) {
    const std::string bytes = e2e::readFile(file);
    const auto field = [&](std::size_t index) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = (value << 8) | static_cast<std::uint8_t>(bytes[index * 4 + i]);
        }
        return value;
    };
    constexpr std::size_t kFields = 25;
    if (bytes.size() < kFields * 4 || field(1) != 7 || field(11) != 32) {
        return {};
    }
    const std::uint32_t width = field(4), height = field(5), lineBytes = field(12);
    const bool lowByteFirst = field(7) == 0;
    const std::size_t pixels = field(0) + field(19) * 12; // after the header and the colour map
    if (bytes.size() < pixels + static_cast<std::size_t>(lineBytes) * height) {
        return {};
    }
    Picture picture{static_cast<int>(width), static_cast<int>(height), {}};
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = pixels + static_cast<std::size_t>(y) * lineBytes + x * 4;
            for (int channel : {2, 1, 0}) { // red, green, blue: 0xXXRRGGBB
                const std::size_t byte = lowByteFirst ? at + channel : at + 3 - channel;
                picture.rgb.push_back(static_cast<std::uint8_t>(bytes[byte]));
            }
        }
    }
    return picture;
}

} // namespace windowtest
