/*
 * Carries one run of the game from its options to an exit status. run() calls start(), which
 * builds the engine, loads the first scene and hands over to one of four loops: autoplay, monkey,
 * script or plain frames. They all advance the game through step(), which records in stop_ why no
 * further frame may run. Exceptions from start() become a message and a status, and finish() then
 * shuts down whatever had been built and prints the figures asked for.
 */
#include "app/GameSession.h"

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/ExitStatus.h"
#include "app/GameTypes.h"
#include "app/LevelChoice.h"
#include "app/Monkey.h"
#include "app/QaErrors.h"
#include "app/QaScriptRunner.h"
#include "app/QaValue.h"
#include "platform/engine/Engine.h"
#include "platform/services/Application.h"
#include "platform/services/DevicePlatform.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Reachability.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreModule.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {

namespace {

// --seconds S stops after the frames that make S, with the same allowance as a script's waits, so
// that S = 0.05 is 3 headless frames rather than 4 when the decimal does not land exactly.
constexpr double kSecondsAllowance = 1e-6 / 60.0;

// The scene files in the source tree, or another folder named at run time (tests of broken scenes).
std::filesystem::path scenesFolder() {
    // An environment variable that is set but empty counts as unset; the fallback is the macro of
    // the same name, fixed when the program is built.
    const char* override = std::getenv("SE_SCENES_DIR");
    return override && *override ? std::filesystem::path(override) : std::filesystem::path(SE_SCENES_DIR);
}

// The models and pictures in the source tree, or another folder named at run time.
std::filesystem::path assetsFolder() {
    const char* override = std::getenv("SE_ASSETS_DIR");
    return override && *override ? std::filesystem::path(override) : std::filesystem::path(SE_ASSETS_DIR);
}

// Game time is summed from float frame times; to the microsecond is what the state means.
double toMicroseconds(double seconds) {
    // A float sum such as 1.99999988 comes out as 2.0.
    return std::round(seconds * 1e6) / 1e6;
}

std::string buildListNames(const engine::SceneManager& scenes) {
    std::string names;
    for (const engine::BuildEntry& entry : scenes.buildList()) {
        names += (names.empty() ? "" : ", ") + entry.name;
    }
    return names;
}

} // namespace

GameSession::GameSession(RunOptions options, FrameDriver& driver, std::ostream& out, std::ostream& err,
                         FrameStats::Clock::time_point programStart)
    : options_(std::move(options)), driver_(driver), out_(out), err_(err) {
    if (options_.stats) {
        stats_.emplace(programStart);
    }
    // The driver's default applies only when no other option decides how the run ends; otherwise
    // it could cut off a script, the autoplay or the monkey midway.
    if (options_.frames) {
        frameLimit_ = options_.frames;
    } else if (!options_.seconds && !options_.script && !options_.autoplay && !options_.monkey) {
        frameLimit_ = driver_.defaultFrameLimit();
    }
}

GameSession::~GameSession() = default;

// Handlers are tried in order, so the general one stands last. It also receives the
// CommandLineError that firstScene() throws when the engine already exists, which is why finish()
// has to cope with an engine that never ran a frame.
int GameSession::run() {
    try {
        return finish(start());
    } catch (const QaCheckFailure& e) {
        return finish(fail(e.what(), kExitCheckFailed));
    } catch (const QaScriptError& e) {
        return finish(fail(e.what(), kExitBadInput));
    } catch (const engine::SceneFileError& e) {
        return finish(fail("santas-errand: " + std::string(e.what()), kExitBadInput));
    } catch (const std::exception& e) { // a bad option value, no data folder
        return finish(fail("santas-errand: " + std::string(e.what()), kExitBadInput));
    }
}

// The script is loaded before the engine is built, so one that cannot be loaded ends the run
// without touching the preference store. The build list must be loaded before firstScene(), which
// checks the choice against it.
int GameSession::start() {
    std::optional<QaScript> script;
    if (options_.script) {
        script = QaScript::load(*options_.script);
    }
    startEngine();
    engine_->scenes().loadBuildList(scenesFolder() / "build.json");
    const int first = firstScene();
    // Chosen before the scene loads below, and after firstScene() has confirmed that there is a
    // gameplay scene. Autoplay without a level passes 0.
    if (options_.level || options_.autoplay) {
        LevelChoice::choose(*store_, options_.level.value_or(0));
    }
    std::optional<QaScriptRunner> runner;
    if (script) {
        runner.emplace(
            *script, *engine_, [this] { return step(); }, out_);
        // Remembers the game time at which measuring restarted; finish() subtracts it, so the game
        // seconds in the summary cover the same frames as the frame times.
        runner->onMeasure([this] {
            if (stats_) {
                stats_->startMeasuring();
                measuredFromGameSeconds_ = engine_->time().time();
            }
        });
        runner->check();
    }
    engine_->scenes().loadNow(first);
    // Set only once the first scene's load has returned. An exception before this point leaves it
    // false, and finish() then skips the driver's closing work, the figures and the state line.
    running_ = true;
    if (options_.autoplay) {
        return runAutoplay();
    }
    if (options_.monkey) {
        return runMonkey();
    }
    return runner ? runScript(*runner) : runFrames();
}

void GameSession::startEngine() {
    GameTypes::registerAll();
    engine_ =
        std::make_unique<engine::Engine>(engine::EngineConfig{scenesFolder(), options_.seed, assetsFolder()});
    engine::Engine& e = *engine_;
    // The driver is asked for its folder only without --prefs, so a missing data folder cannot
    // stop a run that names its own file.
    store_ = std::make_shared<engine::PreferenceStore>(
        options_.prefs ? *options_.prefs : driver_.userDataFolder() / "prefs.sqlite", e.log());
    e.provide(store_);
    // Changes wait a second of device time rather than of the wall clock, so that a headless run
    // writes its file at the same frames every time (the kill test repeats a run by its seed).
    e.addModule(std::make_shared<engine::StoreModule>(store_, [this] {
        using Steady = std::chrono::steady_clock;
        // The total is read through `this` at each call, so the module sees time move as step()
        // adds to it. After 2.5 s of frames the result lies 2.5 s past the clock's epoch.
        return Steady::time_point(
            std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(deviceSeconds_)));
    }));
    clock_ = std::make_shared<engine::LocalClock>();
    clock_->set(options_.clock.value_or(engine::LocalClock::deviceNow()));
    e.provide(clock_);
    e.provide(std::make_shared<engine::DevicePlatform>(options_.platform));
    e.provide(std::make_shared<engine::Reachability>(!options_.offline));
    application_ = std::make_shared<engine::Application>();
    e.provide(application_);
    // Comes last because equipping may look up the services above: DeviceModules::add, for one,
    // takes the consent file's place from the PreferenceStore's path.
    driver_.equip(e);
}

int GameSession::firstScene() const {
    const engine::SceneManager& scenes = engine_->scenes();
    const auto count = static_cast<int>(scenes.buildList().size());
    // A level or autoplay takes precedence over --scene, which is not looked at here.
    if (options_.level || options_.autoplay) {
        if (kGameplayScene >= count) {
            throw CommandLineError(std::string(options_.level ? "--level" : "--autoplay") +
                                   ": the build list has no gameplay scene (build index " +
                                   std::to_string(kGameplayScene) + ")");
        }
        return kGameplayScene;
    }
    const SceneChoice choice = options_.scene.value_or(0);
    if (const std::string* name = std::get_if<std::string>(&choice)) {
        int index = scenes.buildIndexOf(*name);
        if (index < 0) {
            throw CommandLineError("--scene: no scene named \"" + *name + "\" in the build list (" +
                                   buildListNames(scenes) + ")");
        }
        return index;
    }
    const int index = std::get<int>(choice);
    // Build indexes start at 0, so with three scenes index 3 is already refused.
    if (index >= count) {
        throw CommandLineError("--scene: no scene with build index " + std::to_string(index) +
                               " (the build list has " + std::to_string(count) + ": " +
                               buildListNames(scenes) + ")");
    }
    return index;
}

// A quit is tested first, so it wins when it falls together with a limit. Both kinds of limit give
// FrameLimit; limitReached() tells them apart for the message.
GameSession::Stop GameSession::stopBeforeFrame() const {
    if (application_->quitRequested()) {
        return Stop::GameQuit;
    }
    if (frameLimit_ && engine_->time().frameCount() >= *frameLimit_) {
        return Stop::FrameLimit;
    }
    if (options_.seconds && deviceSeconds_ >= *options_.seconds - kSecondsAllowance) {
        return Stop::FrameLimit;
    }
    return Stop::None;
}

// Runs one frame and returns whether another may follow. Once stop_ is set each later call returns
// false without running anything, until runMonkey() clears it. A failed scene load also returns
// false, although that frame did run.
bool GameSession::step() {
    if (stop_ == Stop::None) {
        stop_ = stopBeforeFrame();
    }
    if (stop_ != Stop::None) {
        return false;
    }
    const DeviceFrame frame = driver_.beginFrame(*engine_);
    // Asked again because beginFrame takes in the device's input, which may itself request the
    // quit. The frame is then dropped before the engine or the figures see it.
    if (application_->quitRequested()) { // the player closed the window
        stop_ = Stop::GameQuit;
        return false;
    }
    if (stats_) {
        stats_->frameBegins();
    }
    engine_->frame(static_cast<float>(frame.seconds));
    driver_.endFrame(*engine_);
    if (stats_) {
        stats_->frameEnds(driver_.drawCounts());
    }
    // Both clocks move after the frame, so code running inside it still reads the time at which it
    // began.
    deviceSeconds_ += frame.seconds;
    clock_->advance(frame.clockSeconds);
    // A scene that did not load leaves the game where the script cannot follow: stop at once.
    if (!engine_->scenes().lastLoadError().empty()) {
        stop_ = Stop::LoadFailed;
        return false;
    }
    return true;
}

int GameSession::runFrames() {
    while (step()) {
    }
    return stopStatus();
}

int GameSession::runAutoplay() {
    Autoplay bot(*engine_, *store_,
                 options_.level ? std::vector<int>{*options_.level} : Autoplay::allLevels(), out_);
    // The bot acts before each frame, and when it has finished no further frame runs.
    while (bot.beforeFrame() && step()) {
    }
    if (stop_ == Stop::LoadFailed) {
        return stopStatus();
    }
    // Reaching a limit with levels still uncleared counts as a failed check, whereas a failed load
    // was reported above as bad input.
    return bot.allCleared() ? kExitOk : kExitCheckFailed;
}

int GameSession::runMonkey() {
    Monkey monkey(*engine_, *store_, options_.level, *options_.monkey, options_.seed, out_);
    while (monkey.beforeFrame()) {
        if (step()) {
            continue;
        }
        // Only a quit can be recovered from; a limit or a failed load ends the monkey's run.
        if (stop_ != Stop::GameQuit) {
            break;
        }
        // A tap on the game's quit button: the player opens the game again, at the menu.
        stop_ = Stop::None;
        application_->reopened();
        engine_->scenes().loadScene(0);
    }
    if (stop_ == Stop::LoadFailed) {
        return stopStatus();
    }
    return monkey.faultFound() ? kExitCheckFailed : kExitOk;
}

int GameSession::runScript(QaScriptRunner& script) {
    const QaScriptRunner::Result result = script.run();
    // RunOver means that step() refused a frame while a line still needed one. With any other end
    // the script was not cut short, and the status depends only on whether a scene failed to load.
    if (stop_ == Stop::LoadFailed || result.end != QaScriptRunner::End::RunOver) {
        return stopStatus();
    }
    const std::string place = options_.script->string() + ":" + std::to_string(result.line);
    const std::string why = stop_ == Stop::FrameLimit
                                ? limitReached()
                                : "the game quit at frame " + std::to_string(engine_->time().frameCount());
    return fail(place + ": " + why + " before this line was done", kExitCheckFailed);
}

std::string GameSession::limitReached() const {
    if (frameLimit_) {
        return "the run reached its limit of " + std::to_string(*frameLimit_) + " frames";
    }
    // Reached only after a limit stopped the run, so without a frame limit the seconds are set.
    // The stream writes 2.5 where std::to_string would give 2.500000.
    std::ostringstream seconds;
    seconds << *options_.seconds;
    return "the run reached its limit of " + seconds.str() + " seconds";
}

int GameSession::stopStatus() const {
    if (stop_ == Stop::LoadFailed) {
        err_ << "santas-errand: " << engine_->scenes().lastLoadError() << '\n';
        return kExitBadInput;
    }
    return kExitOk;
}

int GameSession::fail(const std::string& message, int status) {
    err_ << message << '\n';
    return status;
}

// The driver goes first because it needs the engine still running, and it may change the status.
// The summary and state line come after shutdown, so the printed preferences include whatever
// shutdown changed in the store; the engine object itself stays alive for them to read.
int GameSession::finish(int status) {
    if (running_) {
        status = driver_.finish(status);
    }
    if (engine_) {
        engine_->shutdown();
    }
    if (running_ && stats_) {
        out_ << stats_->summary(engine_->time().time() - measuredFromGameSeconds_) << '\n';
    }
    if (running_ && options_.dumpState) {
        out_ << stateLine() << '\n';
    }
    out_.flush();
    return status;
}

std::string GameSession::stateLine() const {
    // There may be no active scene; the state then holds null instead of a name.
    const engine::Scene* scene = engine_->scenes().activeScene();
    engine::Json state = {{"scene", scene ? engine::Json(scene->name()) : engine::Json(nullptr)},
                          {"frame", engine_->time().frameCount()},
                          {"gameTime", toMicroseconds(engine_->time().time())},
                          {"timeScale", toMicroseconds(engine_->time().timeScale())},
                          {"prefs", store_->toJson()}};
    return QaValue::describe(state);
}

} // namespace app
