/*
 * Checks how many threads the software renderer is given for a number of usable CPUs, and that a
 * count already in the environment is left alone.
 */
#include "internal/RasterThreads.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::RasterThreads;

TEST(RasterThreadsTest, TheSoftwareRendererGetsOneThreadMoreThanTheCpusTheGameMayUse) {
    struct Case {
        const char* what;
        int usable;
        std::optional<int> threads;
    };
    const Case cases[] = {
        {"two cores", 2, 3},
        {"one core", 1, 2},
        {"the count unknown", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RasterThreads::forCpus(c.usable), c.threads) << c.what;
    }
}

TEST(RasterThreadsTest, ACountThePlayerSetIsKept) {
    const char* before = std::getenv(RasterThreads::kVariable);
    // Copied because setenv may invalidate the pointer from getenv. Whether the variable existed
    // is remembered too, since unset and empty differ.
    const std::string kept = before ? before : "";
    setenv(RasterThreads::kVariable, "7", 1);
    RasterThreads::oneMoreThanTheCpus();
    EXPECT_STREQ(std::getenv(RasterThreads::kVariable), "7");
    if (before) {
        setenv(RasterThreads::kVariable, kept.c_str(), 1);
    } else {
        unsetenv(RasterThreads::kVariable);
    }
}

} // namespace
