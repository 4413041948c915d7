#pragma once
// The game in a window (platform/window) drawn by the renderer (platform/render), with sound on the
// speakers and addresses opened in the browser. The run itself is a GameSession, as headless.
//
// - Frame time is real: each frame's device time is the wall time since the last one began, at most
//   60 frames a second (swaps wait for the display where the driver allows; otherwise the loop
//   sleeps until the next step of exact 1/60 s (FramePacer), so that frames come every 16.7 ms; a
//   frame less than a step late starts at once and keeps the steps, one later starts them afresh).
//   The device clock moves with the wall clock.
// - A frame is shown (swapped) when the next one begins to draw into the window, not at its own end,
//   so that the game works out the next frame while the driver's threads finish this one.
// - While the app is in the background (the window lost focus or was minimised) no frame runs; the
//   loop waits for the window to come back, showing a copy of the last frame if it is uncovered. The
//   time away is not frame time.
// - Without --frames, --seconds or a script, the run lasts until the window is closed or the game
//   quits. --screenshot writes the last frame drawn before the run ends.
// - Without a display it says so and points to --headless (exit 2), before anything starts; so does a
//   display that cannot give a window or OpenGL 3.3.

#include "app/FrameDriver.h"
#include "app/FramePacer.h"
#include "app/GameSession.h"

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>

namespace engine {
class Renderer;
class Window;
} // namespace engine

namespace app {

class WindowRunner : private FrameDriver {
public:
    static constexpr int kFramesPerSecond = 60;

    WindowRunner(RunOptions options, std::ostream& out, std::ostream& err,
                 FrameStats::Clock::time_point programStart = FrameStats::Clock::now());
    ~WindowRunner() override;

    // Returns the exit status.
    int run();

private:
    using Clock = std::chrono::steady_clock;

    std::filesystem::path userDataFolder() const override;
    std::optional<std::int64_t> defaultFrameLimit() const override { return std::nullopt; }
    void equip(engine::Engine& engine) override;
    DeviceFrame beginFrame(engine::Engine& engine) override;
    void endFrame(engine::Engine& engine) override;
    std::optional<FrameStats::Drawn> drawCounts() const override;
    int finish(int status) override;

    bool screenshotFolderMissing() const;
    void writeLayoutReport();
    void waitForTheFrame();
    void deliver(engine::Engine& engine);
    void waitInTheBackground(engine::Engine& engine);

    std::ostream& err_;
    std::optional<std::filesystem::path> screenshot_;
    std::optional<std::filesystem::path> layoutReport_;
    ScreenSize size_;
    engine::Engine* engine_ = nullptr; // the session's, set when it equips it
    std::unique_ptr<engine::Window> window_;
    std::shared_ptr<engine::Renderer> renderer_;
    std::optional<Clock::time_point> lastFrame_;
    FramePacer pacer_;
    Clock::time_point workStart_ = Clock::now(); // when this frame's work began, after the pacer's wait
    Clock::time_point lastClock_ = Clock::now();
    GameSession session_; // last: the engine goes before the renderer and the window
};

} // namespace app
