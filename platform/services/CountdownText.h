#pragma once
// The countdown shown while a reward waits: whole total hours, minutes and seconds as "HH:MM:SS".
// Fractions of a second are cut, hours can pass 24 and two digits ("30:00:00", "100:00:00"), and a
// span that is over (zero, negative or not a number) shows "00:00:00".

#include <string>

namespace engine {

std::string countdownText(double seconds);

} // namespace engine
