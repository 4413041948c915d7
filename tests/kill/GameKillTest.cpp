// The kill test for the whole game: the real game, started again and again on one store while it
// buys, claims, spins (the monkey in the menu), answers the consent form and clears levels (the
// autoplay bot), is killed with SIGKILL at chosen moments. After every kill the store must open
// whole (nothing moved aside, nothing logged), no progress may have gone back further than the last
// flush, and the consent answer must read whole or be absent (so the form asks again).
//
//   game_kill_test --game build/santas-errand [--rounds N] [--seed S]
//
// A kill moment is a file operation: the game runs with the kill point library (KillPoint.cpp)
// loaded, which counts the writes, syncs, truncations, renames and removals of the files it is
// told to watch and stops the game at the chosen one, a write there going through only in part.
// While it stands this program reads the store as another program would and remembers the
// progress that had reached the file (the values that only grow: levels cleared, costumes bought,
// the intro seen; and every key, as none is ever deleted); then it kills the game, and the file must
// hold at least that much. The seed decides every round (what the game does, its own seed and
// clock, the operation it is killed at, how much of a write goes through), and the game's headless
// runs are deterministic, so one seed gives the same run every time: the seed is printed first and
// with a failure, and --seed S repeats that run exactly. Exit status 0 when every round holds, 1
// otherwise, 2 on a bad argument.

#include "platform/ads/ConsentStorage.h"
#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <spawn.h>
#include <sstream>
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

pid_t start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable; ++variable) {
        envp.push_back(*variable);
    }
    for (const std::string& variable : environment) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Where the game of one round works.
struct Files {
    fs::path folder;
    fs::path store;
    fs::path consent;
    fs::path note; // where the kill point library says where it stopped the game
};

enum class Kind { Playing, AnsweringConsent, Clearing };

struct Round {
    Kind kind;
    std::vector<std::string> arguments;
    fs::path watched; // the files whose operations are counted: a folder, or one file
    long long killAt; // the operation the game is killed at, counted from 1
    int tear;         // thousandths of a write killed at that go through
};

std::string describe(Kind kind) {
    switch (kind) {
    case Kind::Playing:
        return "the monkey in the menu";
    case Kind::AnsweringConsent:
        return "the monkey answering the consent form";
    default:
        return "the bot clearing levels";
    }
}

// How far into its file work a round's game may be killed. A game that ends before (the bot has
// cleared its levels, the monkey's time is up, no answer was given) ends by itself.
constexpr long long kLatestPlayingOperation = 160;
constexpr long long kLatestClearingOperation = 40;
constexpr int kConsentSaveOperations = 3; // the temporary file's write and sync, the rename
constexpr const char* kMonkeySeconds = "600";

Round planRound(const std::string& game, const Files& files, int round, std::mt19937_64& random) {
    // A day later each round, so the daily reward has something to pay.
    char clock[32];
    std::snprintf(clock, sizeof clock, "2026-%02d-%02dT08:00:00", 1 + round / 28 % 12, 1 + round % 28);
    Round plan;
    plan.kind = static_cast<Kind>(round % 3);
    plan.arguments = {game,      "--headless", "--prefs", files.store.string(),
                      "--clock", clock,        "--seed",  std::to_string(random() % 1'000'000)};
    if (plan.kind == Kind::Clearing) {
        plan.arguments.push_back("--autoplay");
    } else {
        plan.arguments.insert(plan.arguments.end(), {"--monkey", kMonkeySeconds});
    }
    const long long latest = plan.kind == Kind::Playing    ? kLatestPlayingOperation
                             : plan.kind == Kind::Clearing ? kLatestClearingOperation
                                                           : kConsentSaveOperations;
    plan.watched = plan.kind == Kind::AnsweringConsent ? files.consent : files.folder / "";
    plan.killAt = 1 + static_cast<long long>(random() % static_cast<std::uint64_t>(latest));
    plan.tear = static_cast<int>(random() % 1000);
    return plan;
}

std::vector<std::string> killPointEnvironment(const Round& plan, const Files& files) {
    return {"LD_PRELOAD=" SE_KILL_POINT_LIBRARY, "SE_KILL_WATCH=" + plan.watched.string(),
            "SE_KILL_AT=" + std::to_string(plan.killAt), "SE_KILL_TEAR=" + std::to_string(plan.tear),
            "SE_KILL_NOTE=" + files.note.string()};
}

struct Outcome {
    bool killed = false;
    std::string where; // the kill point library's line
    std::string problem;
};

constexpr auto kLongestRound = std::chrono::seconds(300);

std::string readNote(const fs::path& note) {
    std::ifstream in(note);
    std::string line;
    std::getline(in, line);
    return line;
}

Outcome runRound(const Round& round, const Files& files, Progress& seen) {
    fs::remove(files.note);
    if (round.kind == Kind::AnsweringConsent) {
        fs::remove(files.consent); // as a player does to be asked again
    }
    const pid_t child = start(round.arguments, killPointEnvironment(round, files));
    if (child < 0) {
        return {false, "", "cannot start " + round.arguments[0]};
    }
    const auto giveUp = Clock::now() + kLongestRound;
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(child, &status, WNOHANG | WUNTRACED)) == 0 && Clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Outcome outcome;
    if (waited == child && WIFSTOPPED(status)) {
        // Standing at the kill point: what has reached the file is what must survive the kill.
        if (std::optional<Progress> now = readProgress(files.store)) {
            seen = *now;
        }
        outcome.killed = true;
    } else if (waited != child) {
        outcome.problem =
            "the game neither stopped nor ended within " + std::to_string(kLongestRound.count()) + " s";
    } else if (!(WIFEXITED(status) && WEXITSTATUS(status) <= 1)) {
        outcome.problem = "the game ended by itself with status " + std::to_string(status);
    }
    if (waited != child || WIFSTOPPED(status)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    outcome.where = readNote(files.note);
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

// The answer is whole, or there is none and the form asks again; never a file the game cannot read.
std::string checkConsent(const fs::path& file) {
    engine::Log log;
    log.setConsoleEnabled(false);
    engine::LogRecorder recorder(log);
    engine::ConsentStorage storage(file, log);
    return recorder.lines().empty() ? std::string()
                                    : "reading the consent answer said: " + recorder.lines().front().text;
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
    const Files files{folder, folder / "prefs.sqlite",
                      engine::ConsentStorage::besideStore(folder / "prefs.sqlite"),
                      folder.string() + ".note"};
    std::ostringstream repeat;
    repeat << argv[0] << " --game " << game << " --rounds " << rounds << " --seed " << seed;
    std::cout << "kill test (seed " << seed << "): " << rounds << " rounds; " << repeat.str()
              << " repeats this run exactly" << std::endl;
    std::mt19937_64 random(seed);
    Progress seen;
    std::array<int, 3> killed{};
    for (int round = 0; round < rounds; ++round) {
        const Round plan = planRound(game, files, round, random);
        const Outcome outcome = runRound(plan, files, seen);
        Progress now;
        std::string problem = outcome.problem;
        if (problem.empty()) {
            problem = checkStore(files.store, seen, now);
        }
        if (problem.empty()) {
            problem = checkConsent(files.consent);
        }
        std::cout << "round " << round << ", " << describe(plan.kind) << ": "
                  << (outcome.killed ? "killed at " : "ended by itself ") << outcome.where << '\n';
        if (!problem.empty()) {
            std::cout << "kill test (seed " << seed << "): round " << round << " FAILED: " << problem
                      << "\nthe files are kept in " << folder << "; repeat with: " << repeat.str() << '\n';
            return 1;
        }
        killed[static_cast<std::size_t>(plan.kind)] += outcome.killed;
        seen = now;
    }
    std::cout << "kill test (seed " << seed << "): " << rounds << " rounds, killed " << killed[0]
              << " times while playing, " << killed[1] << " while answering the consent form, " << killed[2]
              << " while clearing levels; the store opened whole every time and kept all progress seen"
              << " (levels cleared: " << seen.numbers["LevelsCleared"]
              << "), the consent answer read whole or"
              << " was asked again\n";
    fs::remove_all(folder);
    fs::remove(files.note);
    return 0;
}
