// Every input of the fuzzing corpus, and every input that ever crashed a harness, run again in the
// ordinary builds (and so under the sanitisers in the asan build): a fault once found stays found.

#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Harness {
    const char* name;
    void (*run)(std::string_view);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Harness;
// without it a failing case would print as raw bytes.
void PrintTo(const Harness& harness, std::ostream* out) {
    *out << harness.name;
}

// Collects a harness's files from both folders. A missing folder is skipped, so a harness without
// crashes needs no empty one.
std::vector<fs::path> inputsOf(const std::string& harness) {
    std::vector<fs::path> inputs;
    for (const char* kind : {"corpus", "crashes"}) {
        const fs::path folder = fs::path(SE_SOURCE_DIR) / "tests" / "fuzz" / kind / harness;
        if (fs::is_directory(folder)) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.is_regular_file() && entry.path().filename() != "README.md") {
                    inputs.push_back(entry.path());
                }
            }
        }
    }
    // Directory iteration has no fixed order; sorting makes each run take the inputs in the same
    // one.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class FuzzReplayTest : public testing::TestWithParam<Harness> {};

// The loop holds no expectation, since returning is the pass: a broken promise aborts the whole
// program from within the harness.
TEST_P(FuzzReplayTest, EveryKeptInputRunsCleanly) {
    const std::vector<fs::path> inputs = inputsOf(GetParam().name);
    // An empty list would otherwise pass without running anything, for instance after a folder was
    // renamed.
    ASSERT_FALSE(inputs.empty()) << "no corpus for " << GetParam().name;
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        // Binary mode keeps line endings as they are, so the harness gets the bytes the fuzzer
        // kept.
        std::ifstream in(input, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        GetParam().run(bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzReplayTest,
                         testing::Values(Harness{"scene_loader", FuzzTargets::sceneLoader},
                                         Harness{"qa_script", FuzzTargets::qaScript},
                                         Harness{"stored_time", FuzzTargets::storedTime}),
                         [](const testing::TestParamInfo<Harness>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
