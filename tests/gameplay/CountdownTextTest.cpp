// The clock's text beside the countdown bar.
#include "internal/CountdownText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Rounding up means 0:00 shows only once the time is up: 0.2 s still reads 0:01, and 59.01 s goes
// to 60 and so carries into 1:00. Negative times read as zero.
TEST(CountdownTextTest, ShowsWholeSecondsRoundedUpAsMinutesAndSeconds) {
    const std::vector<std::pair<float, std::string>> cases = {
        {120.0f, "2:00"}, {119.99f, "2:00"}, {118.5f, "1:59"}, {65.0f, "1:05"},
        {59.01f, "1:00"}, {0.2f, "0:01"},    {0.0f, "0:00"},   {-1.0f, "0:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(CountdownText::format(seconds), text) << seconds;
    }
}

} // namespace
