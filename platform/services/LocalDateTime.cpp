#include "platform/services/LocalDateTime.h"

namespace engine {

using namespace std::chrono;

std::optional<LocalDateTime> LocalDateTime::fromFields(int year, int month, int day, int hour, int minute,
                                                       int second) {
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    const bool timeValid = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    if (month < 1 || day < 1 || !date.ok() || !timeValid) {
        return std::nullopt;
    }
    const auto midnight = local_days(date);
    return LocalDateTime(midnight + hours(hour) + minutes(minute) + seconds(second));
}

year_month_day LocalDateTime::date() const {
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
    return LocalDateTime(time_ + round<Ticks>(duration<double>(seconds)));
}

double LocalDateTime::operator-(const LocalDateTime& earlier) const {
    return duration<double>(time_ - earlier.time_).count();
}

} // namespace engine
