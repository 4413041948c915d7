// A child process writes and flushes in a loop and is killed with SIGKILL at random moments. After
// every kill the store must open as it is (nothing moved aside) and show exactly one whole flush:
// every value checks itself, and all values carry the generation of the flush that wrote them.

#include "platform/store/PreferenceStore.h"

#include "platform/engine/Log.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <optional>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using engine::PreferenceStore;

constexpr int kKeys = 40;
constexpr int kRounds = 40;
constexpr const char* kGenerationKey = "Generation";

std::string keyName(int key) {
    return "Entry" + std::to_string(key);
}

std::uint32_t checksum(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

// "<generation> <key> <length> <filler of that length> <checksum of everything before it>"
std::string payload(int generation, int key, std::mt19937& random) {
    // Mostly short strings, some spilling over several database pages.
    const int length =
        random() % 8 == 0 ? 20'000 + static_cast<int>(random() % 20'000) : static_cast<int>(random() % 3'000);
    std::string text =
        std::to_string(generation) + " " + std::to_string(key) + " " + std::to_string(length) + " ";
    for (int i = 0; i < length; ++i) {
        text += static_cast<char>('a' + random() % 26);
    }
    text += " ";
    return text + std::to_string(checksum(text));
}

struct Payload {
    int generation;
    int key;
};

std::optional<int> leadingNumber(std::string_view& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() + text.size() || *end != ' ') {
        return std::nullopt;
    }
    text.remove_prefix(end - text.data() + 1);
    return value;
}

std::optional<Payload> readPayload(std::string_view text) {
    const auto lastSpace = text.rfind(' ');
    if (lastSpace == std::string_view::npos ||
        std::to_string(checksum(text.substr(0, lastSpace + 1))) != text.substr(lastSpace + 1)) {
        return std::nullopt;
    }
    std::string_view rest = text.substr(0, lastSpace + 1);
    const auto generation = leadingNumber(rest);
    const auto key = leadingNumber(rest);
    const auto length = leadingNumber(rest);
    if (!generation || !key || !length || rest.size() != static_cast<std::size_t>(*length) + 1) {
        return std::nullopt;
    }
    return Payload{*generation, *key};
}

// The writer tells `flushed` after each flush, so the test can be sure some rounds get past the
// first one however slow the machine (a sanitiser build is several times slower).
[[noreturn]] void writeUntilKilled(const std::filesystem::path& path, unsigned seed, int flushed) {
    try {
        engine::Log log;
        log.setConsoleEnabled(false);
        PreferenceStore store(path, log);
        std::mt19937 random(seed);
        for (int generation = store.getInt(kGenerationKey) + 1;; ++generation) {
            store.setInt(kGenerationKey, generation);
            for (int key = 0; key < kKeys; ++key) {
                store.setString(keyName(key), payload(generation, key, random));
            }
            store.flush();
            const char done = 1;
            [[maybe_unused]] const auto told = write(flushed, &done, 1);
        }
    } catch (...) {
        _exit(2);
    }
}

// Reads the generation that the store shows and checks that every key belongs to it.
void checkWholeFlush(const std::filesystem::path& path, int& generation) {
    engine::Log log;
    log.setConsoleEnabled(false);
    engine::LogRecorder recorder(log);
    PreferenceStore store(path, log);
    EXPECT_TRUE(store.savesToFile());
    EXPECT_TRUE(recorder.lines().empty()) << recorder.lines().front().text;
    generation = store.getInt(kGenerationKey);
    for (int key = 0; key < kKeys; ++key) {
        if (generation == 0) {
            EXPECT_FALSE(store.hasKey(keyName(key)));
            continue;
        }
        const auto found = readPayload(store.getString(keyName(key)));
        ASSERT_TRUE(found) << keyName(key) << " holds a torn value";
        EXPECT_EQ(found->key, key);
        EXPECT_EQ(found->generation, generation) << keyName(key) << " is from another flush";
    }
}

TEST(PreferenceStoreCrashTest, KilledWriterAlwaysLeavesWholeFlushes) {
    TempFolder folder;
    const auto path = folder / "prefs.sqlite";
    std::mt19937 random(20241224);
    int lastGeneration = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int flushed[2];
        ASSERT_EQ(pipe(flushed), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(flushed[0]);
            writeUntilKilled(path, static_cast<unsigned>(round), flushed[1]);
        }
        close(flushed[1]);
        // Odd rounds kill at any moment, opening included; even ones only after a whole flush.
        if (round % 2 == 0) {
            char done = 0;
            ASSERT_EQ(read(flushed[0], &done, 1), 1) << "the writer ended before its first flush";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 25'000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(flushed[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        int generation = 0;
        checkWholeFlush(path, generation);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
        EXPECT_GE(generation, lastGeneration) << "a committed flush was lost";
        lastGeneration = generation;
    }
    EXPECT_GT(lastGeneration, 0) << "the writer never completed a flush; the test proved nothing";
}

} // namespace
