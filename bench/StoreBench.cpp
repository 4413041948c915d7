// The preference store: in-memory get and set (goal: at most 100 ns each), a flush of 50 changed
// keys (goal: at most 5 ms), and the same 50 writes against a naive store that commits each write on
// its own. The last line gives how many times slower the naive store is.

#include "platform/engine/Log.h"
#include "platform/store/AutocommitStore.h"
#include "platform/store/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

constexpr int kChangedKeys = 50;
constexpr int kStoredKeys = 200;
constexpr const char* kBatched = "BM_FlushOf50ChangedKeys";
constexpr const char* kNaive = "BM_AutocommitOf50Writes";

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "se-store-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    fs::path file(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

const BenchFolder& folder() {
    static const BenchFolder instance;
    return instance;
}

engine::Log& quietLog() {
    static engine::Log log = [] {
        engine::Log made;
        made.setConsoleEnabled(false);
        return made;
    }();
    return log;
}

std::string keyName(int i) {
    return "Key" + std::to_string(i);
}

const std::vector<std::string>& keyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kStoredKeys; ++i) {
            made.push_back(keyName(i));
        }
        return made;
    }();
    return names;
}

// Like the game's own keys: counters, volumes and stored times.
engine::PreferenceValue valueFor(int key, int round) {
    switch (key % 3) {
    case 0:
        return round * 300 + key;
    case 1:
        return static_cast<float>(round % 100) / 100.0f;
    default:
        return "2024-12-" + std::to_string(10 + round % 18) + "T18:00:" + std::to_string(10 + key % 50);
    }
}

void write(PreferenceStore& store, const std::string& key, const engine::PreferenceValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        store.setInt(key, *number);
    } else if (const float* number = std::get_if<float>(&value)) {
        store.setFloat(key, *number);
    } else {
        store.setString(key, std::get<std::string>(value));
    }
}

void fill(PreferenceStore& store) {
    for (int i = 0; i < kStoredKeys; ++i) {
        write(store, keyNames()[i], valueFor(i, 0));
    }
}

void BM_GetInt(benchmark::State& state) {
    PreferenceStore store(quietLog());
    fill(store);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(keyNames()[i]));
        i = (i + 3) % kStoredKeys;
    }
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    PreferenceStore store(quietLog());
    fill(store);
    std::size_t i = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getString(keyNames()[i]));
        i = (i + 3) % kStoredKeys;
    }
}
BENCHMARK(BM_GetString);

// The menu's volume sliders while dragged: every write changes the value.
void BM_SetFloatChanged(benchmark::State& state) {
    PreferenceStore store(quietLog());
    fill(store);
    float volume = 0.0f;
    for (auto _ : state) {
        volume = volume > 1.0f ? 0.0f : volume + 0.001f;
        store.setFloat(keyNames()[1], volume);
    }
}
BENCHMARK(BM_SetFloatChanged);

// The menu's volumes on every other frame: the value is already stored.
void BM_SetFloatUnchanged(benchmark::State& state) {
    PreferenceStore store(quietLog());
    fill(store);
    for (auto _ : state) {
        store.setFloat(keyNames()[1], 0.0f);
    }
}
BENCHMARK(BM_SetFloatUnchanged);

void BM_SetStringChanged(benchmark::State& state) {
    PreferenceStore store(quietLog());
    fill(store);
    const std::string texts[] = {"2024-12-24T18:00:00", "2024-12-25T18:00:00"};
    std::size_t i = 0;
    for (auto _ : state) {
        store.setString(keyNames()[2], texts[i ^= 1]);
    }
}
BENCHMARK(BM_SetStringChanged);

// 50 writes to memory and one flush that commits them in one transaction.
void BM_FlushOf50ChangedKeys(benchmark::State& state) {
    PreferenceStore store(folder().file("batched.sqlite"), quietLog());
    fill(store);
    store.flush();
    int round = 1;
    for (auto _ : state) {
        for (int i = 0; i < kChangedKeys; ++i) {
            write(store, keyNames()[i], valueFor(i, round));
        }
        if (!store.flush()) {
            state.SkipWithError("flush failed");
        }
        ++round;
    }
}
BENCHMARK(BM_FlushOf50ChangedKeys)->Unit(benchmark::kMicrosecond);

// The same 50 writes, each committed by itself.
void BM_AutocommitOf50Writes(benchmark::State& state) {
    engine::AutocommitStore store(folder().file("autocommit.sqlite"));
    int round = 1;
    for (auto _ : state) {
        for (int i = 0; i < kChangedKeys; ++i) {
            store.set(keyNames()[i], valueFor(i, round));
        }
        ++round;
    }
}
BENCHMARK(BM_AutocommitOf50Writes)->Unit(benchmark::kMicrosecond);

// Shows the usual table and keeps each result's time for the comparison line.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved run reads as plain text.
    ComparingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                realTimes_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printComparison() const {
        const auto batched = realTimes_.find(kBatched);
        const auto naive = realTimes_.find(kNaive);
        if (batched != realTimes_.end() && naive != realTimes_.end() && batched->second > 0) {
            std::printf("50 writes committed one by one take %.1fx as long as 50 writes and one flush\n",
                        naive->second / batched->second);
        }
    }

private:
    std::map<std::string, double> realTimes_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printComparison();
    benchmark::Shutdown();
    return 0;
}
