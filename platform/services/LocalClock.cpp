/*
 * Shows a base time plus an offset in seconds: the set time with movedSeconds_, or the device's
 * time with deviceOffsetSeconds_. Changes to an offset by advance() and jump() go through move(),
 * which keeps the sum in range.
 */
#include "platform/services/LocalClock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {

LocalDateTime LocalClock::now() const {
    return setTime_ ? *setTime_ + movedSeconds_ : deviceNow() + deviceOffsetSeconds_;
}

void LocalClock::advance(double seconds) {
    if (setTime_) {
        move(movedSeconds_, *setTime_, seconds);
    }
}

void LocalClock::jump(double seconds) {
    if (setTime_) {
        move(movedSeconds_, *setTime_, seconds);
    } else {
        move(deviceOffsetSeconds_, deviceNow(), seconds);
    }
}

// The offset stays within what `from` can move to, so no sum grows without bound.
void LocalClock::move(double& offset, LocalDateTime from, double seconds) const {
    // A NaN added once would stay in the offset for good, since clamp lets it through.
    if (std::isnan(seconds)) {
        return;
    }
    // For a clock set to latest() the upper bound is 0: a jump of +10 leaves the offset at 0, and
    // -5 after it shows five seconds before the end.
    offset = std::clamp(offset + seconds, LocalDateTime::earliest() - from, LocalDateTime::latest() - from);
}

LocalDateTime LocalClock::deviceNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    const double fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
    // A leap second (tm_sec 60) shows as the second before it.
    const auto time = LocalDateTime::fromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
    // to_time_t may round up, which makes the fraction negative; it then counts as 0.
    return time.value_or(LocalDateTime()) + std::max(fraction, 0.0);
}

} // namespace engine
