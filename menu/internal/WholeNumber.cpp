/*
 * Trims spaces and tabs, then accepts the text only if the number uses up all that remains.
 */
#include "internal/WholeNumber.h"

#include <charconv>

namespace {
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
} // namespace

std::optional<int> WholeNumber::parse(std::string_view text) {
    std::string_view digits = trimmed(text);
    // from_chars takes a minus but no plus, so a leading plus is dropped first; "+-5" keeps its
    // plus and is refused.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') {
        digits.remove_prefix(1);
    }
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}
