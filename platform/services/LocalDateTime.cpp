/*
 * Keeps a local date and time as one time point and leaves the calendar work to std::chrono.
 * Fields are checked on the way in by fromFields(), and operator+ stops at earliest() and
 * latest(). The field readers split the time point at midnight through date() and timeOfDay().
 */
#include "platform/services/LocalDateTime.h"

#include <cmath>

namespace engine {

using namespace std::chrono;

namespace {
constexpr int kFirstYear = 0;
constexpr int kLastYear = 9999;
} // namespace

LocalDateTime LocalDateTime::earliest() {
    return LocalDateTime(local_days(std::chrono::year(kFirstYear) / January / 1));
}

LocalDateTime LocalDateTime::latest() {
    // The range ends on the whole second, so adding 0.5 s to this value gives the same value back.
    return LocalDateTime(local_days(std::chrono::year(kLastYear) / December / 31) + hours(23) + minutes(59) +
                         seconds(59));
}

std::optional<LocalDateTime> LocalDateTime::fromFields(int year, int month, int day, int hour, int minute,
                                                       int second) {
    if (year < kFirstYear || year > kLastYear) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    const bool timeValid = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    // date.ok() knows the lengths of months and the leap years: 29 February passes for 2024 and
    // fails for 2023. The signs are tested on the ints, as the casts above lose them.
    if (month < 1 || day < 1 || !date.ok() || !timeValid) {
        return std::nullopt;
    }
    const auto midnight = local_days(date);
    return LocalDateTime(midnight + hours(hour) + minutes(minute) + seconds(second));
}

year_month_day LocalDateTime::date() const {
    // floor goes to the earlier midnight even before 1970, where the count is negative: one second
    // before 1970 is 31 December 1969, and timeOfDay() gives 23:59:59. Cutting toward zero would
    // name the wrong day.
    return year_month_day(floor<days>(time_));
}

hh_mm_ss<LocalDateTime::Ticks> LocalDateTime::timeOfDay() const {
    return hh_mm_ss<Ticks>(time_ - floor<days>(time_));
}

int LocalDateTime::year() const {
    return static_cast<int>(date().year());
}
int LocalDateTime::month() const {
    return static_cast<int>(static_cast<unsigned>(date().month()));
}
int LocalDateTime::day() const {
    return static_cast<int>(static_cast<unsigned>(date().day()));
}
int LocalDateTime::hour() const {
    return static_cast<int>(timeOfDay().hours().count());
}
int LocalDateTime::minute() const {
    return static_cast<int>(timeOfDay().minutes().count());
}
int LocalDateTime::second() const {
    return static_cast<int>(timeOfDay().seconds().count());
}

LocalDateTime LocalDateTime::wholeSecond() const {
    return LocalDateTime(floor<seconds>(time_));
}

LocalDateTime LocalDateTime::operator+(double seconds) const {
    // NaN compares false with both bounds below and would reach the conversion to ticks.
    if (std::isnan(seconds)) {
        return *this;
    }
    // Clamped as seconds first: converting 1e300 s to microseconds would overflow.
    const double least = earliest() - *this;
    const double most = latest() - *this;
    // `least` is zero or negative and `most` zero or positive, so either direction is stopped
    // before the sum is formed.
    if (seconds <= least) {
        return earliest();
    }
    if (seconds >= most) {
        return latest();
    }
    // Rounded to the nearest tick, so each addition can be off by up to half of one; many small
    // steps are better summed first and added once.
    return LocalDateTime(time_ + round<Ticks>(duration<double>(seconds)));
}

double LocalDateTime::operator-(const LocalDateTime& earlier) const {
    // Negative when `earlier` is in fact the later of the two.
    return duration<double>(time_ - earlier.time_).count();
}

} // namespace engine
