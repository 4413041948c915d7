/*
 * Checks date and time arithmetic: adding seconds, subtracting and comparing two times, and
 * building one from its fields. Sums are compared through the stored text form, which drops
 * fractions, while differences are compared as numbers and keep them. Sums outside years 0 to 9999
 * stop at the nearest end, whereas fields outside it give no time at all.
 */
#include "platform/services/LocalDateTime.h"

#include "platform/services/StoredTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::LocalDateTime;
using engine::StoredTime;

// For literals that are known to be valid; value() throws on text that does not parse, which fails
// the test.
LocalDateTime at(const char* text) {
    return StoredTime::parse(text).value();
}

TEST(LocalDateTimeTest, AddingSecondsCrossesDaysMonthsYearsAndLeapDays) {
    struct Case {
        const char* from;
        double seconds;
        const char* to;
    };
    // 2024 is a leap year and 2023 is not, so the same second after 28 February lands on the 29th
    // or on 1 March, and 366 days are needed to reach 2025.
    for (const Case& c : {
             Case{"2024-02-28T23:59:59", 1, "2024-02-29T00:00:00"},
             Case{"2023-02-28T23:59:59", 1, "2023-03-01T00:00:00"},
             Case{"2024-12-31T23:59:59", 1, "2025-01-01T00:00:00"},
             Case{"2024-12-24T18:00:00", 86400, "2024-12-25T18:00:00"},
             Case{"2024-03-01T00:00:00", -1, "2024-02-29T23:59:59"},
             Case{"2024-01-01T00:00:00", 366 * 86400.0, "2025-01-01T00:00:00"},
             Case{"2024-01-01T00:00:00", 0.4, "2024-01-01T00:00:00"},
         }) {
        SCOPED_TRACE(std::string(c.from) + " + " + std::to_string(c.seconds));
        EXPECT_EQ(StoredTime::format(at(c.from) + c.seconds), c.to);
    }
}

// Whatever is added, the result is a time the stored text form holds and reads back.
TEST(LocalDateTimeTest, SumsStopAtTheEndsOfTheStoredRange) {
    struct Case {
        const char* from;
        double seconds;
        const char* to;
    };
    // Adding 59 seconds to 23:59:00 lands exactly on the last second, while a day more is cut back
    // to it. Infinity goes to the end like any huge number, but NaN has no direction and leaves
    // the time unchanged.
    for (const Case& c : {
             Case{"9999-12-31T23:59:00", 86400, "9999-12-31T23:59:59"},
             Case{"9999-12-31T23:59:00", 59, "9999-12-31T23:59:59"},
             Case{"2026-12-24T08:00:00", 1e300, "9999-12-31T23:59:59"},
             Case{"2026-12-24T08:00:00", -1e300, "0000-01-01T00:00:00"},
             Case{"0000-01-01T00:00:10", -3600, "0000-01-01T00:00:00"},
             Case{"2026-12-24T08:00:00", std::numeric_limits<double>::infinity(), "9999-12-31T23:59:59"},
             Case{"2026-12-24T08:00:00", std::numeric_limits<double>::quiet_NaN(), "2026-12-24T08:00:00"},
         }) {
        SCOPED_TRACE(std::string(c.from) + " + " + std::to_string(c.seconds));
        const std::string stored = StoredTime::format(at(c.from) + c.seconds);
        EXPECT_EQ(stored, c.to);
        EXPECT_TRUE(StoredTime::parse(stored));
    }
    EXPECT_FALSE(LocalDateTime::fromFields(10000, 1, 1));
    EXPECT_FALSE(LocalDateTime::fromFields(-1, 12, 31));
}

TEST(LocalDateTimeTest, DifferenceAndOrderKeepFractionsOfASecond) {
    // A quarter second is exact in binary. The next day's 18:00:00.25 is cut to 18:00:00, which
    // leaves 86400 - 0.25 = 86399.75 seconds.
    const LocalDateTime now = at("2024-12-24T18:00:00") + 0.25;
    const LocalDateTime next = (now + 86400).wholeSecond();
    EXPECT_DOUBLE_EQ(next - now, 86399.75);
    EXPECT_DOUBLE_EQ(now - next, -86399.75);
    EXPECT_LT(now, next);
    EXPECT_LT(at("2024-12-24T18:00:00"), now);
    EXPECT_EQ(now.wholeSecond(), at("2024-12-24T18:00:00"));
}

TEST(LocalDateTimeTest, FieldsReadBackAsGiven) {
    const auto time = LocalDateTime::fromFields(2024, 2, 29, 7, 8, 9);
    // Stops here if there is no value, because the checks below dereference it.
    ASSERT_TRUE(time);
    EXPECT_EQ(time->year(), 2024);
    EXPECT_EQ(time->month(), 2);
    EXPECT_EQ(time->day(), 29);
    EXPECT_EQ(time->hour(), 7);
    EXPECT_EQ(time->minute(), 8);
    EXPECT_EQ(time->second(), 9);
    // Fields that do not exist are refused rather than carried over: 30 February does not become 1
    // March, nor hour -1 the evening before.
    EXPECT_FALSE(LocalDateTime::fromFields(2024, 2, 30));
    EXPECT_FALSE(LocalDateTime::fromFields(2024, 1, 1, -1));
}

} // namespace
