#pragma once
// One run of the game, headless or in the window (the FrameDriver says which):
//
// Start-up: the QA script is read (a malformed one stops here), the engine gets its services (store,
// clock, platform, reachability, quit) and the driver's (address opener, the device modules, the
// renderer), the build list is read, --level (or the first level of --autoplay) is applied, the script's
// names are checked against the registry and the build list, and the first scene is loaded. A script starts
// right then, before the first frame: its first commands see the scene's objects created and enabled, not yet
// started.
//
// The run ends when the first of these happens: --frames N or --seconds S of device time have run;
// the script ends or says quit; the autoplay bot has played its levels; the game (or the player,
// closing the window) asks to quit; a scene load fails. With neither --frames, --seconds nor a script it runs
// the driver's default number of frames, if it has one. A script stopped before its end by the limit or by
// quitting fails (status 1): checks it did not reach must not pass.
//
// At the end the driver finishes (a screenshot), the engine shuts down (the store flushes); then
// --stats and --dump-state print, the state as the last line of standard output.

#include "app/FrameDriver.h"
#include "app/FrameStats.h"
#include "app/RunOptions.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace engine {
class Application;
class Engine;
class LocalClock;
class PreferenceStore;
} // namespace engine

namespace app {

class QaScriptRunner;

class GameSession {
public:
    static constexpr int kGameplayScene = 1;

    GameSession(RunOptions options, FrameDriver& driver, std::ostream& out, std::ostream& err,
                FrameStats::Clock::time_point programStart);
    ~GameSession();

    // Returns the exit status.
    int run();

private:
    enum class Stop { None, FrameLimit, GameQuit, LoadFailed };

    int start();
    void startEngine();
    int firstScene() const;
    Stop stopBeforeFrame() const;
    bool step();
    int runFrames();
    int runAutoplay();
    int runMonkey();
    int runScript(QaScriptRunner& script);
    std::string limitReached() const;
    int stopStatus() const;
    int fail(const std::string& message, int status);
    int finish(int status);
    std::string stateLine() const;

    RunOptions options_;
    FrameDriver& driver_;
    std::ostream& out_;
    std::ostream& err_;
    std::optional<FrameStats> stats_;      // only when asked for: a long run would keep every frame time
    double measuredFromGameSeconds_ = 0.0; // the game time when a script said `measure`
    std::optional<std::int64_t> frameLimit_;
    double deviceSeconds_ = 0.0; // device time run so far, for --seconds
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::PreferenceStore> store_;
    std::shared_ptr<engine::LocalClock> clock_;
    std::shared_ptr<engine::Application> application_;
    bool running_ = false; // the first scene is loaded
    Stop stop_ = Stop::None;
};

} // namespace app
