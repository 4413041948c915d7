#pragma once
// The game's window on SDL2: a phone-shaped 1280×720 landscape window that may be resized (down to
// half that), with an OpenGL 3.3 core context for the renderer, synchronised to the display where
// the driver allows. It reports the player's input and the app's lifecycle as WindowInput (see
// EventTranslator), opening gamepads as they are plugged in and closing them as they go.
//
// SDL stays inside this folder: callers see sizes, reports and a swap.

#include "platform/window/WindowInput.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Log;

class WindowError : public std::runtime_error {
public:
    explicit WindowError(const std::string& what) : std::runtime_error(what) {}
};

class Window {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr const char* kTitle = "Santa's Errand";

    // Whether a display is there to open a window on (DISPLAY or WAYLAND_DISPLAY is set).
    static bool displayAvailable();
    // SDL's per-user data folder for the app, created when missing. Nothing when SDL cannot name one,
    // or names a relative folder (from a relative XDG_DATA_HOME, which the XDG rules say to ignore).
    static std::optional<std::filesystem::path> userDataFolder(const std::string& app);

    // Opens the window and its context, current on this thread. Throws WindowError saying why.
    Window(Log& log, int width = kDefaultWidth, int height = kDefaultHeight);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawable's size in pixels.
    int width() const;
    int height() const;
    bool inBackground() const;

    // Every report waiting now; with a timeout, waits up to that long for the first when none is.
    std::vector<WindowInput> poll(int timeoutMilliseconds = 0);
    // Shows what was drawn since the last swap.
    void swap();

private:
    struct Handles;

    Log& log_;
    std::unique_ptr<Handles> handles_;
};

} // namespace engine
