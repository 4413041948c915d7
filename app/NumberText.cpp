/*
 * Reads and prints numbers with std::from_chars and std::to_chars, which ignore the locale, so the
 * decimal mark is a point on every machine.
 */
#include "app/NumberText.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {
template <class T> std::optional<T> parseEntire(std::string_view text, auto... format) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, format...);
    // Stopping before the end means leftovers, as in "12s"; a value out of range sets the error.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}
} // namespace

std::optional<std::int64_t> NumberText::wholeNumber(std::string_view text) {
    return parseEntire<std::int64_t>(text);
}

std::string NumberText::shown(double value) {
    // Fixed notation needs over 320 characters for doubles nearest zero, so 400 leaves room.
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

std::optional<double> NumberText::decimal(std::string_view text) {
    std::optional<double> value = parseEntire<double>(text, std::chars_format::general);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace app
