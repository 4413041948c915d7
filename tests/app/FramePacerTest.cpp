#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::nanoseconds;

TEST(FramePacerTest, FramesStartOnExactSixtiethsOfASecondAndOnlyAHitchStartsTheStepsAfresh) {
    const struct {
        const char* name;
        std::vector<std::int64_t> askedAt;  // nanoseconds: when the loop asks (the last frame's work done)
        std::vector<std::int64_t> startsAt; // when each frame begins
    } cases[] = {
        {"on time: the next step, never the time asked plus a step",
         {0, 5'000'000, 20'000'000, 49'000'000},
         {0, 16'666'666, 33'333'333, 50'000'000}},
        {"a frame less than a step late starts at once, the one after it on its own step",
         {0, 5'000'000, 40'000'000, 45'000'000, 60'000'000},
         {0, 16'666'666, 40'000'000, 50'000'000, 66'666'666}},
        {"late frames in a row keep the grid while each is less than a step late",
         {0, 30'000'000, 45'000'000, 52'000'000, 55'000'000},
         {0, 30'000'000, 45'000'000, 52'000'000, 66'666'666}},
        {"a hitch of a whole step or more: the one after it gets a whole step",
         {0, 5'000'000, 50'000'000, 55'000'000, 70'000'000},
         {0, 16'666'666, 50'000'000, 66'666'666, 83'333'333}},
        {"asked exactly on the step", {0, 16'666'666, 33'333'333}, {0, 16'666'666, 33'333'333}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer;
        const Clock::time_point origin{nanoseconds(1'000'000'000'000)};
        std::vector<std::int64_t> starts;
        for (std::int64_t asked : c.askedAt) {
            starts.push_back((pacer.start(origin + nanoseconds(asked)) - origin).count());
        }
        EXPECT_EQ(starts, c.startsAt);
    }
}

TEST(FramePacerTest, StepsDoNotDriftOverAMinuteAndARestartBeginsAnew) {
    FramePacer pacer;
    const Clock::time_point origin{nanoseconds(5'000'000'000)};
    Clock::time_point start = pacer.start(origin);
    for (int frame = 1; frame <= 3600; ++frame) {
        start = pacer.start(start + nanoseconds(1'000'000)); // a millisecond of work each
    }
    EXPECT_EQ(start - origin, nanoseconds(60'000'000'000)) << "3,600 steps are one minute to the nanosecond";
    pacer.restart();
    const Clock::time_point back = origin + nanoseconds(90'000'000'000);
    EXPECT_EQ(pacer.start(back), back);
    EXPECT_EQ(pacer.start(back + nanoseconds(1'000'000)) - back, nanoseconds(16'666'666));
}

} // namespace
