#include "platform/services/CountdownText.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace engine {

namespace {
// Far beyond any wait the game sets, and well inside what an int64 holds.
constexpr double kLongestSpanSeconds = 1e15;
} // namespace

std::string countdownText(double seconds) {
    // Written as "not greater" so that NaN lands here too.
    if (!(seconds > 0.0)) {
        seconds = 0.0;
    }
    const auto whole =
        static_cast<std::int64_t>(seconds < kLongestSpanSeconds ? seconds : kLongestSpanSeconds);
    char text[48];
    std::snprintf(text, sizeof text, "%02" PRId64 ":%02d:%02d", whole / 3600,
                  static_cast<int>(whole / 60 % 60), static_cast<int>(whole % 60));
    return text;
}

} // namespace engine
