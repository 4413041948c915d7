/*
 * Converts times to and from fixed-width text. Parsing has two stages: matchesPattern settles the
 * shape, then number() cuts fields at fixed offsets and LocalDateTime::fromFields judges their
 * ranges.
 */
#include "platform/services/StoredTime.h"

#include "platform/engine/Log.h"

#include <cstdio>

namespace engine {

namespace {

constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:dd";

bool matchesPattern(std::string_view text) {
    if (text.size() != kPattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' accepts any digit, and other pattern characters must match exactly.
        // "2024-02-30T10:00:00" passes here and is refused only by fromFields.
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) {
            return false;
        }
    }
    return true;
}

// Checks nothing itself, so the text must have matched kPattern first. For "2024-03-09T10:00:00",
// from 5 and length 2 read '0' then '3' and give 3.
int number(std::string_view text, std::size_t from, std::size_t length) {
    int value = 0;
    for (std::size_t i = from; i < from + length; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::string StoredTime::format(const LocalDateTime& time) {
    char text[32];
    // Zero padding keeps the 19 characters parse() demands: year 7 becomes "0007".
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.year(), time.month(), time.day(),
                  time.hour(), time.minute(), time.second());
    return text;
}

std::optional<LocalDateTime> StoredTime::parse(std::string_view text) {
    if (!matchesPattern(text)) {
        return std::nullopt;
    }
    return LocalDateTime::fromFields(number(text, 0, 4), number(text, 5, 2), number(text, 8, 2),
                                     number(text, 11, 2), number(text, 14, 2), number(text, 17, 2));
}

std::optional<LocalDateTime> StoredTime::read(std::string_view key, std::string_view text, Log& log) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::optional<LocalDateTime> time = parse(text);
    if (!time) {
        log.warning("The time stored under \"" + std::string(key) + "\" cannot be read (\"" +
                    std::string(text) + "\"; expected YYYY-MM-DDTHH:MM:SS); nothing counts as pending.");
    }
    return time;
}

} // namespace engine
