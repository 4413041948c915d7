#pragma once
// One word of a QA script line. Words are separated by blanks; a word in double quotes may hold
// blanks, keeps its leading and trailing spaces exactly (captions must match to the character) and
// knows \" and \\ as escapes. Outside quotes, # starts a comment that runs to the end of the line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct QaToken {
    std::string text;
    bool quoted = false;

    bool is(std::string_view word) const { return !quoted && text == word; }
    // The word in quotes, for messages.
    std::string shown() const { return '"' + text + '"'; }
    // The word as a number; none when it is not one or was quoted (a quoted "3" is a text).
    std::optional<std::int64_t> wholeNumber() const;
    std::optional<int> int32() const;
    std::optional<double> decimal() const;
};

// Splits one line. Throws std::invalid_argument describing the problem (an unclosed quote, an unknown
// escape, a quote inside a word).
std::vector<QaToken> tokenizeQaLine(std::string_view line);

} // namespace app
