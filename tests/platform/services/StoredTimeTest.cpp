/*
 * Checks the text form in which local times are stored, written as 2024-12-24T18:30:05. Format and
 * parse must be exact inverses for valid times, and parse must refuse any deviation in shape or
 * calendar. The read tests add the policy on top: empty text quietly gives no time, while
 * unreadable text gives no time and one warning.
 */
#include "platform/services/StoredTime.h"

#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace {

using engine::LocalDateTime;
using engine::StoredTime;

TEST(StoredTimeTest, FormatAndParseRoundTrip) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* text;
    };
    for (const Case& c : {
             Case{2024, 2, 29, 23, 59, 59, "2024-02-29T23:59:59"}, // leap day
             Case{2000, 2, 29, 0, 0, 0, "2000-02-29T00:00:00"},    // leap year by the 400 rule
             Case{2024, 12, 24, 18, 30, 5, "2024-12-24T18:30:05"},
             Case{1999, 12, 31, 23, 59, 59, "1999-12-31T23:59:59"},
             Case{1, 1, 1, 0, 0, 0, "0001-01-01T00:00:00"},
             Case{9999, 12, 31, 23, 59, 59, "9999-12-31T23:59:59"},
         }) {
        SCOPED_TRACE(c.text);
        const auto time = LocalDateTime::fromFields(c.year, c.month, c.day, c.hour, c.minute, c.second);
        // Fatal, because the next line dereferences the time.
        ASSERT_TRUE(time);
        EXPECT_EQ(StoredTime::format(*time), c.text);
        // Both sides may be empty, so this compares presence as well as value.
        EXPECT_EQ(StoredTime::parse(c.text), time);
    }
}

TEST(StoredTimeTest, FormatDropsTheFractionOfTheSecond) {
    // Rounding 59.999 seconds up would carry through every field and give 2025-01-01T00:00:00, so
    // this moment tells cutting from rounding.
    const auto time = *LocalDateTime::fromFields(2024, 12, 31, 23, 59, 59) + 0.999;
    EXPECT_EQ(StoredTime::format(time), "2024-12-31T23:59:59");
}

TEST(StoredTimeTest, ParseRejectsEveryOtherText) {
    // Each text breaks one thing where possible: a field out of range, a wrong separator, a
    // missing or extra part, or a character that is no digit.
    for (const char* text : {
             "",
             "2024-02-30T10:00:00",  // no 30 February
             "2023-02-29T10:00:00",  // not a leap year
             "1900-02-29T10:00:00",  // century, not a leap year
             "2024-13-01T10:00:00",  // month
             "2024-00-10T10:00:00",  // month
             "2024-01-00T10:00:00",  // day
             "2024-04-31T10:00:00",  // day
             "2024-01-01T24:00:00",  // hour
             "2024-01-01T23:60:00",  // minute
             "2024-01-01T23:59:60",  // leap second
             "2024-01-01 10:00:00",  // space for T
             "2024-01-01t10:00:00",  // lower-case t
             "2024-1-01T10:00:00",   // one-digit month
             "2024-01-01T10:00",     // no seconds
             "2024-01-01",           // no time
             "2024-01-01T10:00:00Z", // a zone
             "2024-01-01T10:00:00.5",
             " 2024-01-01T10:00:00",
             "2024-01-01T10:00:00\n",
             "+024-01-01T10:00:00",
             "2024-01-0aT10:00:00",
             "24.12.2024 10:00:00",    // another culture's general form
             "12/24/2024 10:00:00 AM", // and another
         }) {
        // PrintToString quotes and escapes the text, so the empty case and the trailing newline
        // stay visible in a failure.
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_FALSE(StoredTime::parse(text));
    }
}

class StoredTimeReadTest : public testing::Test {
protected:
    StoredTimeReadTest() { log.setConsoleEnabled(false); }
    engine::Log log;
    // Attached to log, so it must be declared after it.
    engine::LogRecorder recorder{log};
};

TEST_F(StoredTimeReadTest, EmptyMeansNothingPendingAndIsNotWorthAWarning) {
    EXPECT_FALSE(StoredTime::read("DateTimeStored", "", log));
    // No line of any level is expected, not merely no warning.
    EXPECT_TRUE(recorder.lines().empty());
}

TEST_F(StoredTimeReadTest, UnreadableTextMeansNothingPendingAndIsLoggedWithKeyAndText) {
    EXPECT_FALSE(StoredTime::read("DateTimeStored", "24.12.2024 18:00:00", log));
    // Fatal if the count is wrong, since the text checks below make sense only for that one
    // warning.
    ASSERT_EQ(recorder.count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(recorder.contains("DateTimeStored"));
    EXPECT_TRUE(recorder.contains("24.12.2024 18:00:00"));
}

TEST_F(StoredTimeReadTest, ReadableTextGivesItsTime) {
    // The expected side is an optional too, so a failed read would show up as a mismatch here.
    EXPECT_EQ(StoredTime::read("DateTimeStored", "2024-12-24T18:00:00", log),
              LocalDateTime::fromFields(2024, 12, 24, 18, 0, 0));
    EXPECT_TRUE(recorder.lines().empty());
}

} // namespace
