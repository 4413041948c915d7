/*
 * Checks the one-line summary that app::FrameStats writes from the frames it is told of. Each test
 * reports frames as pairs of frameBegins and frameEnds, then looks for pieces of the summary text.
 * The first two tests run on the real clock and so expect no exact frame times, while the last
 * passes made-up time points and can pin the rate, the median and the p99.
 */
#include "app/FrameStats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(FrameStatsTest, DrawnFramesAddTheirDrawCallsAndTrianglesByMedian) {
    app::FrameStats stats(app::FrameStats::Clock::now());
    using Drawn = app::FrameStats::Drawn;
    // One heavy frame among light ones tells a median from a mean: 5, 70, 6 gives 6 rather than
    // 27, and 100, 3000, 200 gives 200 rather than 1100.
    for (Drawn counts : {Drawn{5, 100}, Drawn{70, 3000}, Drawn{6, 200}}) {
        stats.frameBegins();
        stats.frameEnds(counts);
    }
    const std::string line = stats.summary(0.05);
    EXPECT_THAT(line, HasSubstr("frames 3,"));
    EXPECT_THAT(line,
                HasSubstr(", 0.0 % over 16.7 ms, draw calls median 6, triangles median 200, start-up "));
}

TEST(FrameStatsTest, FramesThatDrawNothingSayNothingOfDrawing) {
    app::FrameStats stats(app::FrameStats::Clock::now());
    stats.frameBegins();
    stats.frameEnds();
    const std::string line = stats.summary(1.0 / 60.0);
    EXPECT_THAT(line, HasSubstr("% over 16.7 ms, start-up "));
    EXPECT_THAT(line, Not(HasSubstr("draw calls")));
}

TEST(FrameStatsTest, FramesPerSecondCountFrameStartsOverTheMeasuredStretchOnly) {
    using Clock = app::FrameStats::Clock;
    using std::chrono::microseconds;
    const Clock::time_point start = Clock::now();
    // The cast is required because fractional milliseconds do not convert implicitly to the
    // clock's whole ticks.
    const auto at = [start](double milliseconds) {
        return start + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double, std::milli>(milliseconds));
    };
    const struct {
        const char* name;
        double loadMilliseconds; // a long frame before measuring starts
        double periodMilliseconds;
        double workMilliseconds;
        const char* figures;
    } cases[] = {
        {"held at 60 Hz", 400.0, 1000.0 / 60.0, 5.0,
         ", 60.0 frames per wall second, frame time median 5 ms, p99 5 ms, 0.0 % over"},
        {"frames that take 20 ms", 400.0, 20.0, 20.0,
         ", 50.0 frames per wall second, frame time median 20 ms, p99 20 ms, 100.0 % over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::FrameStats stats(start);
        stats.frameBegins(at(0.0));
        stats.frameEnds(std::nullopt, at(c.loadMilliseconds));
        // Keeps the 400 ms frame out of the figures: 1801 frames are reported, yet the line must
        // say 1800.
        stats.startMeasuring();
        const double first = c.loadMilliseconds + 1.0;
        for (int i = 0; i < 1800; ++i) {
            stats.frameBegins(at(first + i * c.periodMilliseconds));
            stats.frameEnds(std::nullopt, at(first + i * c.periodMilliseconds + c.workMilliseconds));
        }
        // The 20 ms case spans 36 s, so its 50.0 cannot come from dividing 1800 by this 30, which
        // would give 60.
        const std::string line = stats.summary(30.0);
        EXPECT_THAT(line, HasSubstr("stats: frames 1800, "));
        EXPECT_THAT(line, HasSubstr(c.figures));
        EXPECT_THAT(line, HasSubstr("start-up 0 ms")) << "start-up is the run's, whatever was measured";
    }
}

} // namespace
