/*
 * Feeds arbitrary bytes to the scene loader, the QA script parser and the stored-time code. An
 * error of the input's own type is accepted if its message names the file; other exceptions are
 * left uncaught. A check that fails goes to broken(), which aborts, so that a fuzzer records the
 * input as a crash. The only state kept here between inputs is the engine of the scene harness.
 */
#include "FuzzTargets.h"

#include "app/GameTypes.h"
#include "app/QaErrors.h"
#include "app/QaScript.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/services/StoredTime.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

[[noreturn]] void broken(const std::string& promise, std::string_view input) {
    std::fprintf(stderr, "fuzz: %s (input of %zu bytes)\n", promise.c_str(), input.size());
    std::abort();
}

// Made on the first call and shared by later inputs, as registering the types and building an
// engine for each would slow the fuzzing. It is held by pointer and not deleted, so no engine
// teardown runs at exit.
engine::Engine& sceneEngine() {
    static engine::Engine* engine = [] {
        app::GameTypes::registerAll();
        auto* made = new engine::Engine(engine::EngineConfig{SE_SCENES_DIR});
        made->log().setConsoleEnabled(false);
        return made;
    }();
    return *engine;
}

} // namespace

void FuzzTargets::sceneLoader(std::string_view bytes) {
    engine::SceneLoader loader(sceneEngine());
    try {
        std::unique_ptr<engine::Scene> scene =
            loader.loadText(bytes, std::filesystem::path(SE_SCENES_DIR) / "fuzz.scene.json");
    } catch (const engine::SceneFileError& e) {
        if (std::strstr(e.what(), "fuzz.scene.json") == nullptr) {
            broken(std::string("a scene file error that does not name the file: ") + e.what(), bytes);
        }
    }
}

void FuzzTargets::qaScript(std::string_view bytes) {
    try {
        app::QaScript::parse(bytes, "fuzz.qa");
    } catch (const app::QaScriptError& e) {
        // The 8 is the length of "fuzz.qa:", so the message has to begin with the file's name and
        // a colon.
        if (std::strncmp(e.what(), "fuzz.qa:", 8) != 0) {
            broken(std::string("a script error that does not name file and line: ") + e.what(), bytes);
        }
    }
}

void FuzzTargets::storedTime(std::string_view bytes) {
    // Text that doesn't parse is fine; text that does must be exactly what format() writes, so two
    // spellings of one time can't both be accepted.
    if (const auto time = engine::StoredTime::parse(bytes)) {
        if (engine::StoredTime::format(*time) != bytes) {
            broken("a stored time that does not format back to its text", bytes);
        }
    }
    engine::Log log;
    log.setConsoleEnabled(false);
    // The result is ignored: here it only matters that reading survives the bytes.
    engine::StoredTime::read("Key", bytes, log);

    double seconds = 0.0;
    // Shorter input fills only the first bytes and leaves the rest zero. Since the bits are
    // arbitrary, the number can also be huge, infinite or not a number, and the sum below has to
    // cope with that.
    std::memcpy(&seconds, bytes.data(), std::min(bytes.size(), sizeof seconds));
    const auto from = engine::StoredTime::parse("2026-12-24T08:00:00");
    const std::string later = engine::StoredTime::format((*from + seconds).wholeSecond());
    if (!engine::StoredTime::parse(later)) {
        broken("a sum of seconds that stores a time which does not read back: " + later, bytes);
    }
}
