#include "app/FrameStats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(FrameStatsTest, DrawnFramesAddTheirDrawCallsAndTrianglesByMedian) {
    app::FrameStats stats(app::FrameStats::Clock::now());
    using Drawn = app::FrameStats::Drawn;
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

} // namespace
