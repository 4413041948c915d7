/*
 * Cuts one script line into words and reads a word as a number on request. tokenizeQaLine looks at
 * the first character of each word and hands over to readQuoted or readBare, which share its
 * position and leave it just past what they consumed. Whether a word was quoted stays with the
 * token, because the number readers refuse quoted text.
 */
#include "app/QaToken.h"

#include "app/NumberText.h"

#include <limits>
#include <stdexcept>

namespace app {

namespace {

// The carriage return counts as a blank, so a line from a file with CRLF endings does not carry it
// into its last word.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads a quoted word starting at the opening quote; `pos` ends past the closing quote.
QaToken readQuoted(std::string_view line, std::size_t& pos) {
    QaToken token{"", true};
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            // Here pos is already past the closing quote. For "ab"c it is 4, and the message names
            // column 5, where the c stands, since columns count from 1.
            if (pos < line.size() && !isBlank(line[pos]) && line[pos] != '#') {
                throw std::invalid_argument("a closing quote must end its word (column " +
                                            std::to_string(pos + 1) + ")");
            }
            return token;
        }
        if (c == '\\') {
            // A backslash at the very end of the line reads as '\0', which is no known escape, so
            // it is refused without reading past the end.
            char next = pos + 1 < line.size() ? line[pos + 1] : '\0';
            if (next != '"' && next != '\\') {
                throw std::invalid_argument("unknown escape in quotes (column " + std::to_string(pos + 1) +
                                            "): write \\\" for a quote and \\\\ for a backslash");
            }
            ++pos;
            c = next;
        }
        token.text += c;
    }
    throw std::invalid_argument("a quote is not closed");
}

// The caller starts this on a character that is no blank, # or quote, so at least one character is
// taken and the loop in tokenizeQaLine moves on.
QaToken readBare(std::string_view line, std::size_t& pos) {
    QaToken token;
    while (pos < line.size() && !isBlank(line[pos]) && line[pos] != '#') {
        if (line[pos] == '"') {
            throw std::invalid_argument("a quote inside a word (column " + std::to_string(pos + 1) +
                                        "): put the whole word in quotes");
        }
        token.text += line[pos++];
    }
    return token;
}

} // namespace

std::optional<std::int64_t> QaToken::wholeNumber() const {
    return quoted ? std::nullopt : NumberText::wholeNumber(text);
}

std::optional<int> QaToken::int32() const {
    std::optional<std::int64_t> whole = wholeNumber();
    // The range is tested while the value is still 64 bits wide; 3000000000 gives no value rather
    // than a wrapped int.
    if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*whole);
}

std::optional<double> QaToken::decimal() const {
    return quoted ? std::nullopt : NumberText::decimal(text);
}

std::vector<QaToken> tokenizeQaLine(std::string_view line) {
    std::vector<QaToken> tokens;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (isBlank(line[pos])) {
            ++pos;
        } else if (line[pos] == '#') {
            break;
        } else if (line[pos] == '"') {
            tokens.push_back(readQuoted(line, pos));
        } else {
            tokens.push_back(readBare(line, pos));
        }
    }
    return tokens;
}

} // namespace app
