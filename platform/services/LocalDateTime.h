#pragma once
// A local date and time as the player's device shows it: naive (no time zone), kept to the
// microsecond so that a countdown started from "now" shows 23:59:59 at once, not 24:00:00.
//
// Every value lies within the years 0000 to 9999, the range that the stored text form holds
// (StoredTime): arithmetic that would leave it stops at its first or last second, so a time the game
// stores can always be read back, and no sum of seconds, however large, overflows.

#include <chrono>
#include <optional>

namespace engine {

class LocalDateTime {
public:
    using Ticks = std::chrono::microseconds;

    // 1970-01-01T00:00:00.
    LocalDateTime() = default;
    // The first and the last second of the range.
    static LocalDateTime earliest();
    static LocalDateTime latest();
    // Empty when a field is out of range: year 10000, month 13, 30 February, hour 24, second 60 and
    // so on.
    static std::optional<LocalDateTime> fromFields(int year, int month, int day, int hour = 0, int minute = 0,
                                                   int second = 0);

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;

    // The same time with the fraction of its second dropped.
    LocalDateTime wholeSecond() const;

    // Stops at earliest() or latest(); NaN moves nothing.
    LocalDateTime operator+(double seconds) const;
    // Seconds from `earlier` to this time; negative when `earlier` is later.
    double operator-(const LocalDateTime& earlier) const;
    auto operator<=>(const LocalDateTime&) const = default;

private:
    using TimePoint = std::chrono::local_time<Ticks>;

    explicit LocalDateTime(TimePoint time) : time_(time) {}
    std::chrono::year_month_day date() const;
    std::chrono::hh_mm_ss<Ticks> timeOfDay() const;

    TimePoint time_{};
};

} // namespace engine
