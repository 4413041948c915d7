#pragma once
// Reads the prize and reward amounts written on labels: an optional sign and decimal digits, with
// spaces around allowed, within the range of a 32-bit integer. Anything else reads as nothing.

#include <optional>
#include <string_view>

class WholeNumber {
public:
    static std::optional<int> parse(std::string_view text);
};
