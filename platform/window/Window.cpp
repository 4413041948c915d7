/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into WindowInput reports. The
 * constructor brings up video, gamepads, the window, the context and the event translator in that
 * order, since later steps rely on earlier ones. Handles owns all the SDL resources, and poll
 * feeds each event first to its pad tracking and then to the translator. Failures that leave no
 * usable window throw WindowError, while missing gamepads or swap synchronisation are only logged.
 */
#include "platform/window/Window.h"

#include "internal/EventTranslator.h"
#include "internal/RasterThreads.h"
#include "platform/engine/Log.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <map>

namespace engine {

namespace {

// Call it straight after the failing SDL call, as SDL_GetError holds only the latest message.
std::string sdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

// SDL reads these attributes when the window and context are created, so this must run before
// SDL_CreateWindow.
void askForContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Colour alone: the renderer draws with depth only into pictures of its own, and a software
    // renderer copies and fills a framebuffer without depth on a much faster path.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// Adaptive sync first (late frames are not held back a whole refresh), then plain sync.
bool synchroniseSwaps() {
    // SDL refuses -1 where adaptive sync is not supported. Both calls need a current context,
    // which SDL_GL_CreateContext has set by then.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

// SDL falls back to drivers that show nothing when it cannot reach the display; unless asked for by
// name (SDL_VIDEODRIVER), they would run the game where nobody sees it.
void requireVisibleDriver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // An empty SDL_VIDEODRIVER counts as not set.
    if ((chosen && *chosen) || (driver != "offscreen" && driver != "dummy")) {
        return;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    throw WindowError(std::string("cannot reach the display (DISPLAY=\"") + (display ? display : "") +
                      "\", WAYLAND_DISPLAY=\"" + (wayland ? wayland : "") + "\")");
}

} // namespace

// The window's constructor creates this before its first SDL call, so when a later step throws,
// the destructor here still releases whatever was opened. Members not reached yet are null and are
// skipped.
struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    std::optional<EventTranslator> translator;

    // Opens pads as they are plugged in (SDL reports those already there at start the same way).
    void trackPads(const SDL_Event& event, Log& log) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                // Keyed by instance id because the two events differ: "which" is a device index
                // when a pad is added, but an instance id when it is removed.
                pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                const char* name = SDL_GameControllerName(pad);
                log.info(std::string("gamepad connected: ") + (name ? name : "(no name)"));
            }
        } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            auto found = pads.find(event.cdevice.which);
            if (found != pads.end()) {
                SDL_GameControllerClose(found->second);
                pads.erase(found);
                log.info("gamepad disconnected");
            }
        }
    }

    // Pads, context and window have to go before SDL_Quit shuts down the subsystems they belong
    // to, and the context before its window.
    ~Handles() {
        for (auto& [id, pad] : pads) {
            SDL_GameControllerClose(pad);
        }
        if (context) {
            SDL_GL_DeleteContext(context);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
};

bool Window::displayAvailable() {
    // One variable with a non-empty value is enough; nothing is opened to check that the display
    // answers.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

std::optional<std::filesystem::path> Window::userDataFolder(const std::string& app) {
    char* folder = SDL_GetPrefPath("", app.c_str());
    if (!folder) {
        return std::nullopt;
    }
    // SDL ends the path with a separator, so parent_path turns "/home/me/app/" into
    // "/home/me/app". The string belongs to the caller and is freed once copied.
    std::filesystem::path path = std::filesystem::path(folder).parent_path(); // without the final '/'
    SDL_free(folder);
    return path.is_absolute() ? std::optional(path) : std::nullopt;
}

Window::Window(Log& log, int width, int height) : log_(log), handles_(std::make_unique<Handles>()) {
    // Before the display is reached: the software renderer reads it when it starts.
    RasterThreads::oneMoreThanTheCpus();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw WindowError(sdlError("cannot reach the display"));
    }
    // Only after SDL_Init is it known which driver SDL has settled on.
    requireVisibleDriver();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log_.warning(sdlError("gamepads cannot be used"));
    }
    askForContext();
    handles_->window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!handles_->window) {
        throw WindowError(sdlError("cannot open a window"));
    }
    // A window opened at 1280 by 720 can shrink to 640 by 360.
    SDL_SetWindowMinimumSize(handles_->window, width / 2, height / 2);
    handles_->context = SDL_GL_CreateContext(handles_->window);
    if (!handles_->context) {
        throw WindowError(sdlError("cannot get OpenGL 3.3 (core profile) for the window; update the graphics "
                                   "driver, or try LIBGL_ALWAYS_SOFTWARE=1"));
    }
    if (!synchroniseSwaps()) {
        log_.info("the display driver does not synchronise swaps; frames are paced by the clock");
    }
    int windowWidth = 0, windowHeight = 0;
    // Window size and drawable size differ on high-density displays: 1280 by 720 units may be 2560
    // by 1440 pixels. The translator is given both.
    SDL_GetWindowSize(handles_->window, &windowWidth, &windowHeight);
    handles_->translator.emplace(Vec2(static_cast<float>(windowWidth), static_cast<float>(windowHeight)),
                                 Vec2(static_cast<float>(this->width()), static_cast<float>(this->height())));
}

// Defined here, where Handles is a complete type, as deleting it through the unique_ptr requires.
Window::~Window() = default;

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handles_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handles_->window, &w, &h);
    return h;
}

bool Window::inBackground() const {
    return handles_->translator->inBackground();
}

std::vector<WindowInput> Window::poll(int timeoutMilliseconds) {
    std::vector<WindowInput> inputs;
    SDL_Event event;
    // Only the first event is waited for; once it arrives, the rest of the queue is drained
    // without waiting. If the time runs out the list is empty, and a timeout of 0 or less never
    // waits.
    bool waiting = timeoutMilliseconds > 0;
    while (waiting ? SDL_WaitEventTimeout(&event, timeoutMilliseconds) : SDL_PollEvent(&event)) {
        waiting = false;
        handles_->trackPads(event, log_);
        for (WindowInput& input : handles_->translator->translate(event)) {
            inputs.push_back(std::move(input));
        }
    }
    return inputs;
}

void Window::swap() {
    SDL_GL_SwapWindow(handles_->window);
}

} // namespace engine
