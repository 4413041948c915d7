/*
 * Runs the game session against a real window, renderer and clock. run checks what can be refused
 * early and then hands control to the session, which calls back through the FrameDriver methods.
 * equip must come before the others that use the window and renderer, since it creates both.
 * Frames are timed between beginFrame and endFrame, and finish writes the requested pictures and
 * report from the last frame.
 */
#include "app/WindowRunner.h"

#include "app/DeviceModules.h"
#include "app/ExitStatus.h"
#include "app/LayoutReport.h"
#include "app/UserDataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderError.h"
#include "platform/render/Renderer.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/Application.h"
#include "platform/ui/Screen.h"
#include "platform/window/InputDispatch.h"
#include "platform/window/Window.h"

#include <cstdlib>
#include <fstream>
#include <thread>
#include <variant>

namespace app {

namespace {

constexpr const char* kAppFolder = "santas-errand";
constexpr int kBackgroundWaitMilliseconds = 100;

double secondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

} // namespace

// The needed options are copied before session_ takes the rest by move. This holds because members
// are initialised in the order of their declaration, where session_ comes last.
WindowRunner::WindowRunner(RunOptions options, std::ostream& out, std::ostream& err,
                           FrameStats::Clock::time_point programStart)
    : err_(err), screenshot_(options.screenshot), layoutReport_(options.layoutReport), size_(options.size),
      session_(std::move(options), *this, out, err, programStart) {}

// Defined here because the header only declares Window and Renderer, and destroying the window's
// unique_ptr needs the complete type.
WindowRunner::~WindowRunner() = default;

int WindowRunner::run() {
    if (!engine::Window::displayAvailable()) {
        err_ << "santas-errand: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set) to open a "
                "window on; run it with --headless\n";
        return kExitBadInput;
    }
    if (screenshotFolderMissing()) {
        err_ << "santas-errand: --screenshot: the folder " << screenshot_->parent_path()
             << " does not exist; create it or name a file in another folder\n";
        return kExitBadInput;
    }
    return session_.run();
}

bool WindowRunner::screenshotFolderMissing() const {
    if (!screenshot_) {
        return false;
    }
    // A bare file name such as "shot.png" has an empty parent, meaning the current folder, and
    // needs no check.
    const std::filesystem::path folder = screenshot_->parent_path();
    // With an error code the test does not throw; a folder that cannot be examined counts as
    // missing.
    std::error_code ignored;
    return !folder.empty() && !std::filesystem::is_directory(folder, ignored);
}

std::filesystem::path WindowRunner::userDataFolder() const {
    if (std::optional<std::filesystem::path> folder = engine::Window::userDataFolder(kAppFolder)) {
        return *folder;
    }
    return UserDataFolder::path();
}

void WindowRunner::equip(engine::Engine& engine) {
    engine_ = &engine;
    try {
        window_ = std::make_unique<engine::Window>(engine.log(), size_.width, size_.height);
        renderer_ = std::make_shared<engine::Renderer>(engine.log(), engine.config().assetsDir);
    } catch (const std::exception& e) {
        // Failures to create the window or the renderer are rethrown with the hint to run
        // headless; errors from the steps further down pass without it.
        throw std::runtime_error(std::string(e.what()) + "; without a window, run it with --headless");
    }
    // The screen gets the size the window reports, which need not be the size asked for.
    engine.provide(std::make_shared<engine::Screen>(window_->width(), window_->height()));
    engine.provide(
        std::make_shared<engine::AddressOpener>(engine.log(), engine::AddressOpener::Mode::Launch));
    DeviceModules::add(engine, DeviceModules::Sound::Speakers);
    // The presenter holds a bare pointer, so the window must outlive its use by the renderer. The
    // member order sees to that: window_ is declared before renderer_ and so is destroyed after
    // it.
    renderer_->setPresenter([window = window_.get()] { window->swap(); });
    engine.addModule(renderer_);
}

DeviceFrame WindowRunner::beginFrame(engine::Engine& engine) {
    waitForTheFrame();
    deliver(engine);
    if (window_->inBackground()) {
        waitInTheBackground(engine);
    }
    const Clock::time_point now = Clock::now();
    workStart_ = now;
    // The first frame, and the first after a stay in the background, has no predecessor to measure
    // from and counts as exactly one step of 1/60 s.
    const double seconds = lastFrame_ ? secondsBetween(*lastFrame_, now) : 1.0 / kFramesPerSecond;
    // lastClock_ is not reset in the background. After ten seconds away the frame time is 1/60 s,
    // but the device clock still moves on by about ten seconds.
    const double clockSeconds = secondsBetween(lastClock_, now);
    lastFrame_ = now;
    lastClock_ = now;
    return DeviceFrame{seconds, clockSeconds};
}

// Never more than 60 frames a second, even where swaps do not wait for the display.
void WindowRunner::waitForTheFrame() {
    const Clock::time_point now = Clock::now();
    const Clock::time_point start = pacer_.start(now);
    if (start > now) {
        std::this_thread::sleep_until(start);
    }
}

void WindowRunner::deliver(engine::Engine& engine) {
    for (const engine::WindowInput& input : window_->poll()) {
        engine::InputDispatch::apply(engine, input);
    }
}

// No frame runs until the app is back; the time away is not frame time.
void WindowRunner::waitInTheBackground(engine::Engine& engine) {
    const engine::Application& application = engine.service<engine::Application>();
    // The finished frame still waiting to be shown goes out first, then a copy is kept for
    // redrawing while no frame runs.
    renderer_->showWaitingFrame();
    renderer_->keepCopy(engine);
    // Quitting is tested as well; otherwise a quit requested while away would leave the loop
    // running until the window came back.
    while (window_->inBackground() && !application.quitRequested()) {
        for (const engine::WindowInput& input : window_->poll(kBackgroundWaitMilliseconds)) {
            engine::InputDispatch::apply(engine, input);
            // An uncovered window is repainted from the copy at its present size, and swapped here
            // directly because no next frame will do it.
            if (std::holds_alternative<engine::ExposedInput>(input)) {
                renderer_->presentCopy(window_->width(), window_->height());
                window_->swap();
            }
        }
    }
    renderer_->dropCopy();
    // Forgetting the last frame keeps the time away out of the next frame's time, and restarting
    // the pacer keeps it from measuring against steps from before the pause.
    lastFrame_.reset();
    pacer_.restart();
}

// The renderer learns how long the frame's work took, so that it can hold the frame budget. The
// frame is shown when the next one draws (Renderer), so that the driver finishes it meanwhile.
void WindowRunner::endFrame(engine::Engine&) {
    renderer_->frameTook(secondsBetween(workStart_, Clock::now()));
}

std::optional<FrameStats::Drawn> WindowRunner::drawCounts() const {
    const engine::DrawCounts counts = renderer_->lastCounts();
    return FrameStats::Drawn{counts.drawCalls, counts.triangles};
}

int WindowRunner::finish(int status) {
    // No further frame will begin to draw, so the last one has to be shown explicitly.
    renderer_->showWaitingFrame();
    try {
        if (screenshot_) {
            renderer_->writeScreenshot(*engine_, *screenshot_);
        }
        if (layoutReport_) {
            writeLayoutReport();
        }
    } catch (const std::exception& e) {
        err_ << "santas-errand: " << (layoutReport_ ? "--layout-report: " : "--screenshot: ") << e.what()
             << '\n';
        // A failed write turns a good status into an error, but a run that had already failed
        // keeps its own status.
        return status == kExitOk ? kExitBadInput : status;
    }
    return status;
}

// The report, the frame as it stands and the same frame without its labels' text, side by side.
void WindowRunner::writeLayoutReport() {
    const std::filesystem::path& report = *layoutReport_;
    // For "out/menu.json" the stem is "out/menu", so the pictures become "out/menu-shot.png" and
    // "out/menu-behind-text.png". Their names go into the report so that its reader can find them.
    const std::filesystem::path stem = report.parent_path() / report.stem();
    engine::Json described = LayoutReport::describe(*engine_);
    described["shot"] = stem.string() + "-shot.png";
    described["behindText"] = stem.string() + "-behind-text.png";
    renderer_->writeScreenshot(*engine_, stem.string() + "-shot.png");
    renderer_->writeScreenshot(*engine_, stem.string() + "-behind-text.png",
                               engine::Renderer::Shot::BehindText);
    std::ofstream out(report);
    out << described.dump(1) << '\n';
    // A file that could not be opened leaves the stream failed and the write above without effect,
    // so one test here covers opening too.
    if (!out) {
        throw std::runtime_error("cannot write " + report.string() + " (check that its folder exists)");
    }
}

} // namespace app
