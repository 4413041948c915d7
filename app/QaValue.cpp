/*
 * Turns script words into JSON values, compares such values with what the game holds and prints
 * them for messages. parse guesses the type from the word's form, while argument is told the kind
 * and refuses a word that does not fit it. Comparison recurses through lists and objects down to
 * the numbers, which get a tolerance.
 */
#include "app/QaValue.h"

#include "app/NumberText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace app {

namespace {

constexpr double kTolerance = 1e-4;

// Whole numbers are tried first so that they stay integers in the JSON instead of becoming
// doubles.
std::optional<engine::Json> number(std::string_view text) {
    if (std::optional<std::int64_t> whole = NumberText::wholeNumber(text)) {
        return engine::Json(*whole);
    }
    if (std::optional<double> decimal = NumberText::decimal(text)) {
        return engine::Json(*decimal);
    }
    return std::nullopt;
}

// One element that is not a number makes the whole word no list, and parse then keeps it as text:
// "1,2,x" stays "1,2,x".
std::optional<engine::Json> numberList(std::string_view text) {
    if (text.find(',') == std::string_view::npos) {
        return std::nullopt;
    }
    engine::Json list = engine::Json::array();
    // For "1,2" the elements start at 0 and 2; after the last one start is 4, past the size of 3.
    // The <= lets a trailing comma give one more, empty element instead of being dropped unseen.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t comma = std::min(text.find(',', start), text.size());
        std::optional<engine::Json> element = number(text.substr(start, comma - start));
        if (!element) {
            return std::nullopt;
        }
        list.push_back(*element);
        start = comma + 1;
    }
    return list;
}

// The floor of 1 makes the tolerance absolute for small numbers: 0 matches 0.00005. For 20000 and
// 20001 the scale is 20001, so a difference of up to about 2 passes.
bool numbersMatch(double expected, double found) {
    double scale = std::max({1.0, std::fabs(expected), std::fabs(found)});
    return std::fabs(expected - found) <= kTolerance * scale;
}

} // namespace

// The quoted test comes first, so "true" or "3" in quotes stays text. The list is tried after the
// single number and plain text is what remains.
engine::Json QaValue::parse(const QaToken& token) {
    if (token.quoted) {
        return token.text;
    }
    if (token.text == "true" || token.text == "false") {
        return token.text == "true";
    }
    if (token.text == "null") {
        return nullptr;
    }
    if (std::optional<engine::Json> value = number(token.text)) {
        return *value;
    }
    if (std::optional<engine::Json> list = numberList(token.text)) {
        return *list;
    }
    return token.text;
}

bool QaValue::matches(const engine::Json& expected, const engine::Json& found) {
    if (expected.is_number() && found.is_number()) {
        return numbersMatch(expected.get<double>(), found.get<double>());
    }
    if (expected.is_array() && found.is_array()) {
        return expected.size() == found.size() &&
               std::equal(expected.begin(), expected.end(), found.begin(), matches);
    }
    if (expected.is_object() && found.is_object()) {
        // With equal sizes, finding each expected key in the other object is enough to rule out
        // extra keys there.
        if (expected.size() != found.size()) {
            return false;
        }
        for (const auto& [key, value] : expected.items()) {
            if (!found.contains(key) || !matches(value, found[key])) {
                return false;
            }
        }
        return true;
    }
    return expected == found;
}

// Bytes that are not valid UTF-8 are replaced, so that printing a value for a message does not
// throw in its turn.
std::string QaValue::describe(const engine::Json& value) {
    return value.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

engine::Json QaValue::argument(engine::ArgKind kind, const QaToken* token) {
    using engine::ArgKind;
    const std::string takes = "takes " + std::string(engine::toString(kind));
    if (!token) {
        if (kind != ArgKind::None) {
            throw std::invalid_argument(takes);
        }
        return nullptr;
    }
    // A word that does not fit its kind breaks out of the switch to the throw below, and so does a
    // word given to an operation that takes none.
    switch (kind) {
    case ArgKind::None:
        break;
    case ArgKind::Bool:
        if (token->is("true") || token->is("false")) {
            return token->text == "true";
        }
        break;
    case ArgKind::Int:
        if (std::optional<int> whole = token->int32()) {
            return *whole;
        }
        break;
    case ArgKind::Float:
        if (std::optional<double> decimal = token->decimal()) {
            return *decimal;
        }
        break;
    case ArgKind::String:
        // Quoted or bare makes no difference here: a bare 3 is passed as the text "3".
        return token->text;
    }
    throw std::invalid_argument(takes + ", not " + token->shown());
}

} // namespace app
