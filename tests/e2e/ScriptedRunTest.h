#pragma once
// A fixture for tests that run one of tests/e2e/scripts in the real game, headless, on a store of
// their own; each test adds the options its journey needs (a level, a clock, a seed).

#include "tests/e2e/GameProcess.h"

#include "platform/engine/Json.h"

#include <gtest/gtest.h>

namespace e2e {

class ScriptedRunTest : public ::testing::Test {
protected:
    // `more` comes after the script; the run ends with its state dumped as the last line.
    GameRun runScript(const std::string& script, const std::vector<std::string>& more = {}) const {
        std::vector<std::string> arguments = {"--headless",
                                              "--prefs",
                                              prefs.string(),
                                              "--script",
                                              SE_SOURCE_DIR "/tests/e2e/scripts/" + script,
                                              "--dump-state"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runGame(arguments);
    }
    static engine::Json state(const GameRun& run) { return engine::Json::parse(run.lastLine()); }

    enginetest::TempDir dir;
    std::filesystem::path prefs = dir.path() / "prefs.sqlite";
};

} // namespace e2e
