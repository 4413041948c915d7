#pragma once
// Numbers written by people on the command line and in QA scripts: the whole text must be the number,
// with nothing before or after it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class NumberText {
public:
    // "-12", "600"; no sign other than a leading minus, no fraction.
    static std::optional<std::int64_t> wholeNumber(std::string_view text);
    // "6.5", "-0.25", "1e3"; finite only.
    static std::optional<double> decimal(std::string_view text);
    // A number as messages show it: "1000000", "0.5".
    static std::string shown(double value);
};

} // namespace app
