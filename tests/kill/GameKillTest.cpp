// The kill test for the whole game: the real game, started again and again on one store while it
// buys, claims, spins (the monkey in the menu) and clears levels (the autoplay bot), is killed with
// SIGKILL at random moments. After every kill the store must open whole (nothing moved aside,
// nothing logged) and no progress may have gone back further than the last flush: while the game
// runs, this program reads the file as another program would and remembers what has reached it: the
// progress that only grows (levels cleared, costumes bought, the intro seen) and every key (no key is
// ever deleted); the file after the kill must hold at least that much.
//
//   game_kill_test --game build/santas-errand [--rounds N] [--seed S]
//
// The seed decides every round: what the game does, its own seed and clock, when it is killed. The
// moment is wall-clock time, so where exactly inside the game's work a kill lands still varies
// between runs of one seed. Exit status 0 when every round holds, 1 otherwise (the line says which
// round and seed), 2 on a bad argument.

#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What only ever grows: the values of the progress keys, and the set of keys. (Coins go down with a
// purchase, and reward times go back with the device clock, so neither is compared.)
struct Progress {
    std::map<std::string, long long> numbers;
    std::set<std::string> keys;
};

bool isProgressNumber(const std::string& key) {
    return key == "LevelsCleared" || key == "TimeLinePlayed" || key.starts_with("Lock");
}

// One read of the file as another program sees it: the last flush that reached it. Empty when the
// file is not there yet or busy this very moment.
std::optional<Progress> readProgress(const fs::path& file) {
    if (!fs::exists(file)) {
        return std::nullopt;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_busy_timeout(db, 50);
    sqlite3_stmt* select = nullptr;
    std::optional<Progress> progress;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) == SQLITE_OK) {
        progress.emplace();
        int code;
        while ((code = sqlite3_step(select)) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            const std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            progress->keys.insert(key);
            if (kind == "int" && isProgressNumber(key)) {
                progress->numbers[key] = sqlite3_column_int64(select, 2);
            }
        }
        if (code != SQLITE_DONE) {
            progress.reset();
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return progress;
}

// What went back: empty when `after` holds at least `before`.
std::string lostProgress(const Progress& before, const Progress& after) {
    std::string lost;
    for (const auto& [key, value] : before.numbers) {
        const auto found = after.numbers.find(key);
        if (found == after.numbers.end() || found->second < value) {
            lost += " " + key + " was " + std::to_string(value) + ", is " +
                    (found == after.numbers.end() ? std::string("gone") : std::to_string(found->second)) +
                    ";";
        }
    }
    for (const std::string& key : before.keys) {
        if (!after.keys.count(key)) {
            lost += " the key " + key + " is gone;";
        }
    }
    return lost;
}

pid_t start(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

struct Round {
    std::string what;
    std::vector<std::string> arguments;
    std::chrono::microseconds killAfter;
};

Round planRound(const std::string& game, const fs::path& file, int round, std::mt19937_64& random) {
    // A day later each round, so the daily reward has something to pay.
    char clock[32];
    std::snprintf(clock, sizeof clock, "2026-%02d-%02dT08:00:00", 1 + round / 28 % 12, 1 + round % 28);
    std::vector<std::string> arguments = {
        game,      "--headless", "--prefs", file.string(),
        "--clock", clock,        "--seed",  std::to_string(random() % 1'000'000)};
    const bool clearing = round % 3 == 2;
    if (clearing) {
        arguments.push_back("--autoplay");
    } else {
        arguments.insert(arguments.end(), {"--monkey", "100000"});
    }
    return {clearing ? "the bot clearing levels" : "the monkey in the menu", arguments,
            std::chrono::microseconds(random() % 1'500'000)};
}

struct Outcome {
    bool killed = false;
    std::string problem;
};

Outcome runRound(const Round& round, const fs::path& file, Progress& seen) {
    const pid_t child = start(round.arguments);
    if (child < 0) {
        return {false, "cannot start " + round.arguments[0]};
    }
    const auto killAt = Clock::now() + round.killAfter;
    int status = 0;
    bool exited = false;
    while (Clock::now() < killAt) {
        if (std::optional<Progress> now = readProgress(file)) {
            seen = *now;
        }
        if (waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!exited) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    Outcome outcome;
    outcome.killed = !exited;
    if (exited && !(WIFEXITED(status) && WEXITSTATUS(status) <= 1)) {
        outcome.problem = "the game ended by itself with status " + std::to_string(status);
    }
    return outcome;
}

// Opens the store with the game's own code: it must open without a word, and hold what was seen.
std::string checkStore(const fs::path& file, const Progress& seen, Progress& now) {
    {
        engine::Log log;
        log.setConsoleEnabled(false);
        engine::LogRecorder recorder(log);
        engine::PreferenceStore store(file, log);
        if (!store.savesToFile()) {
            return "the store does not open on its file";
        }
        if (!recorder.lines().empty()) {
            return "opening the store said: " + recorder.lines().front().text;
        }
    }
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            return "a file was moved aside: " + entry.path().string();
        }
    }
    std::optional<Progress> read = readProgress(file);
    if (!read) {
        return "the file cannot be read after the kill";
    }
    now = *read;
    const std::string lost = lostProgress(seen, now);
    return lost.empty() ? std::string() : "progress went back:" + lost;
}

int usage(const std::string& problem) {
    std::cerr << "game_kill_test: " << problem
              << "\nusage: game_kill_test --game PATH [--rounds N] [--seed S]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string game;
    int rounds = 60;
    std::uint64_t seed = 20261224;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--game") {
            game = value;
        } else if (option == "--rounds") {
            rounds = std::atoi(value.c_str());
        } else if (option == "--seed") {
            seed = std::strtoull(value.c_str(), nullptr, 10);
        } else {
            return usage("unknown option " + option);
        }
    }
    if (argc % 2 == 0 || game.empty() || rounds < 1) {
        return usage("--game is needed, --rounds must be 1 or more");
    }
    char pattern[] = "/tmp/se-kill-XXXXXX";
    if (!mkdtemp(pattern)) {
        return usage("cannot make a temporary folder");
    }
    const fs::path folder = pattern;
    const fs::path file = folder / "prefs.sqlite";
    std::mt19937_64 random(seed);
    Progress seen;
    int killed = 0;
    for (int round = 0; round < rounds; ++round) {
        const Round plan = planRound(game, file, round, random);
        const Outcome outcome = runRound(plan, file, seen);
        Progress now;
        std::string problem = outcome.problem.empty() ? checkStore(file, seen, now) : outcome.problem;
        if (!problem.empty()) {
            std::cout << "kill test (seed " << seed << "): round " << round << " (" << plan.what << ", "
                      << (outcome.killed ? "killed after " + std::to_string(plan.killAfter.count()) + " us"
                                         : std::string("not killed"))
                      << "): " << problem << "\nthe store is kept in " << folder << '\n';
            return 1;
        }
        killed += outcome.killed;
        seen = now;
    }
    std::cout << "kill test (seed " << seed << "): " << rounds << " rounds, " << killed
              << " killed while running; the store opened whole every time and kept all progress seen"
              << " (levels cleared: " << seen.numbers["LevelsCleared"] << ")\n";
    fs::remove_all(folder);
    return 0;
}
