#pragma once
// Runs the real santas-errand binary and collects its exit status, standard output and standard
// error (through files, so neither stream can block the other).

#include "tests/platform/engine/TempDir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace e2e {

struct GameRun {
    int status = -1;
    std::string out;
    std::string err;

    // The last line of standard output.
    std::string lastLine() const {
        std::string text = out;
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text.substr(text.rfind('\n') + 1);
    }
};

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts `argv[0]` (looked up on PATH unless it names a path) with exactly `environment`, waits for it
// and collects what it wrote.
inline GameRun runProcess(std::vector<std::string> argv, std::vector<std::string> environment) {
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (auto& s : strings) {
            out.push_back(s.data());
        }
        out.push_back(nullptr);
        return out;
    };
    std::vector<char*> argp = pointers(argv);
    std::vector<char*> envp = pointers(environment);

    enginetest::TempDir streams;
    const std::string outFile = (streams.path() / "out").string();
    const std::string errFile = (streams.path() / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv.front().c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + argv.front());
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    GameRun run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.out = readFile(outFile);
    run.err = readFile(errFile);
    return run;
}

// `environment` adds or replaces variables ("" removes one).
inline GameRun runGame(const std::vector<std::string>& arguments,
                       const std::map<std::string, std::string>& environment = {}) {
    std::vector<std::string> argv{SE_BINARY_DIR "/santas-errand"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!environment.count(entry.substr(0, entry.find('=')))) {
            envp.push_back(entry);
        }
    }
    for (const auto& [name, value] : environment) {
        if (!value.empty()) {
            envp.push_back(name + "=" + value);
        }
    }
    return runProcess(std::move(argv), std::move(envp));
}

} // namespace e2e
