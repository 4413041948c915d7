/*
 * Checks that a span in seconds is shown as hours, minutes and seconds, with hours that run on
 * past a day.
 */
#include "platform/services/CountdownText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(CountdownTextTest, ShowsWholeTotalHoursMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut, not rounded: 3909.7 seconds give 01:05:09. Hours take at least two digits
    // and grow to three or four.
    for (const Case& c : {
             Case{0.0, "00:00:00"},
             Case{0.999, "00:00:00"},
             Case{59.999, "00:00:59"},
             Case{3600 + 5 * 60 + 9.7, "01:05:09"},
             Case{86399.5, "23:59:59"},
             Case{86400.0, "24:00:00"},
             Case{30 * 3600.0, "30:00:00"},
             Case{99 * 3600.0 + 59 * 60 + 59, "99:59:59"},
             Case{100 * 3600.0, "100:00:00"},
             Case{1000 * 3600.0 + 61, "1000:01:01"},
         }) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(engine::countdownText(c.seconds), c.text);
    }
}

TEST(CountdownTextTest, SpanThatIsOverShowsZero) {
    // NaN is neither below nor above zero, so a plain sign check would miss it.
    for (double seconds : {-0.5, -1.0, -90000.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(engine::countdownText(seconds), "00:00:00");
    }
}

} // namespace
