/*
 * Checks a clock that either follows the device or, once set, moves by frame time. Jumps shift it
 * in both modes and stop at the ends of the range. Most results are compared as stored text, which
 * shows whole seconds.
 */
#include "platform/services/LocalClock.h"

#include "platform/services/StoredTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::LocalClock;
using engine::StoredTime;

TEST(LocalClockTest, SetClockMovesOnlyWithFrameTimeAndJumps) {
    LocalClock clock;
    clock.set(StoredTime::parse("2024-12-24T23:59:59").value());
    EXPECT_FALSE(clock.followsDevice());
    EXPECT_EQ(StoredTime::format(clock.now()), "2024-12-24T23:59:59");

    // Thirty frames make half a second, so the text still shows the old second; the next thirty
    // complete it.
    for (int frame = 0; frame < 30; ++frame) {
        clock.advance(1.0f / 60.0f);
    }
    EXPECT_EQ(StoredTime::format(clock.now()), "2024-12-24T23:59:59");
    for (int frame = 0; frame < 30; ++frame) {
        clock.advance(1.0f / 60.0f);
    }
    EXPECT_EQ(StoredTime::format(clock.now()), "2024-12-25T00:00:00");

    clock.jump(86400);
    EXPECT_EQ(StoredTime::format(clock.now()), "2024-12-26T00:00:00");
    // 216000 frames of 1/60 second make 3600 seconds; rounding errors must not add up to a visible
    // second.
    for (int frame = 0; frame < 60 * 3600; ++frame) {
        clock.advance(1.0f / 60.0f);
    }
    EXPECT_EQ(StoredTime::format(clock.now()), "2024-12-26T01:00:00") << "an hour of frames, no drift";
    clock.jump(-3600);
    clock.jump(-2 * 86400);
    EXPECT_EQ(StoredTime::format(clock.now()), "2024-12-24T00:00:00");
}

// A QA script may jump by any amount; the clock stops at the ends of the range and comes back from
// there.
TEST(LocalClockTest, JumpsStopAtTheEndsOfTheRange) {
    LocalClock clock;
    clock.set(StoredTime::parse("2026-12-24T08:00:00").value());
    clock.jump(1e300);
    EXPECT_EQ(StoredTime::format(clock.now()), "9999-12-31T23:59:59");
    clock.advance(60);
    EXPECT_EQ(StoredTime::format(clock.now()), "9999-12-31T23:59:59");
    // The excess of the earlier jump is not remembered: one day back from the end is 30 December.
    clock.jump(-86400);
    EXPECT_EQ(StoredTime::format(clock.now()), "9999-12-30T23:59:59");
    clock.jump(-1e300);
    EXPECT_EQ(StoredTime::format(clock.now()), "0000-01-01T00:00:00");

    LocalClock device;
    device.jump(-1e300);
    EXPECT_EQ(StoredTime::format(device.now()), "0000-01-01T00:00:00");
}

// Against the device's real time, so only far coarser than the wait it checks.
TEST(LocalClockTest, DeviceClockIgnoresFrameTimeButTakesJumps) {
    LocalClock clock;
    EXPECT_TRUE(clock.followsDevice());
    clock.advance(3600);
    // The allowed 600 seconds are well below the 3600 just advanced, so a clock that counted frame
    // time would fail.
    EXPECT_LT(std::abs(clock.now() - LocalClock::deviceNow()), 600);
    clock.jump(86400);
    EXPECT_LT(std::abs(clock.now() - LocalClock::deviceNow() - 86400), 600);
}

} // namespace
