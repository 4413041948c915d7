/*
 * Takes script tokens through three static functions: parse turns a token into Json, matches
 * compares an expected value with a found one, and argument converts a token to the kind an
 * operation takes or throws. A token is its text plus a flag for quoting, and the flag decides
 * whether text such as 3 may become a number. Every test walks its cases one by one, most of them
 * in tables under a trace that names the failing row.
 */
#include "app/QaValue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using app::QaToken;
using app::QaValue;
using engine::ArgKind;
using engine::Json;

QaToken bare(std::string text) {
    return {std::move(text), false};
}
QaToken quoted(std::string text) {
    return {std::move(text), true};
}

TEST(QaValueTest, ReadsWrittenValues) {
    // A bare comma list becomes an array only when each part is a number: "1,2.5,-3" does, while
    // "1,a" and "1," stay text as written. Quoting keeps the text whole, leading space included.
    const std::vector<std::pair<QaToken, Json>> cases = {
        {bare("3"), 3},
        {bare("-0.25"), -0.25},
        {bare("1e3"), 1000.0},
        {bare("true"), true},
        {bare("false"), false},
        {bare("null"), nullptr},
        {bare("1,2.5,-3"), Json::parse("[1, 2.5, -3]")},
        {quoted("3"), "3"},
        {quoted("true"), "true"},
        {quoted(" Jack asked"), " Jack asked"},
        {bare("Canvas/Screens/Main"), "Canvas/Screens/Main"},
        {bare("1,a"), "1,a"},
        {bare("1,"), "1,"},
    };
    for (const auto& [token, value] : cases) {
        SCOPED_TRACE(token.text);
        EXPECT_EQ(QaValue::parse(token), value);
    }
}

TEST(QaValueTest, NumbersMatchWithinATolerance) {
    struct Case {
        Json expected;
        Json found;
        bool matches;
    };
    // The rows bracket the tolerance from both sides: near zero the limit lies between 0.00009 and
    // 0.0002, at 100000 between 5 and 20, so it grows with the value. It reaches into arrays and
    // objects, but a different length or key fails, and so does true against 1 or "3" against 3.
    const std::vector<Case> cases = {
        {3, 3.0, true},
        {0.1, 0.100000001490116, true}, // a float field read back as a double
        {0.0, 0.00009, true},
        {0.0, 0.0002, false},
        {100000.0, 100005.0, true}, // relative for large values
        {100000.0, 100020.0, false},
        {3, 4, false},
        {Json::parse("[1,2,3]"), Json::parse("[1.00001,2,3]"), true},
        {Json::parse("[1,2,3]"), Json::parse("[1,2]"), false},
        {Json::parse("[1,2,3]"), Json::parse("[1,2,4]"), false},
        {true, true, true},
        {true, 1, false},
        {"3", 3, false},
        {" Jack", "Jack", false},
        {nullptr, nullptr, true},
        {nullptr, "Cart", false},
        {Json::parse(R"({"a": 1})"), Json::parse(R"({"a": 1.00001})"), true},
        {Json::parse(R"({"a": 1})"), Json::parse(R"({"b": 1})"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.dump() + " vs " + c.found.dump());
        EXPECT_EQ(QaValue::matches(c.expected, c.found), c.matches);
    }
}

TEST(QaValueTest, ConvertsAnArgumentToTheKindTheOperationTakes) {
    const QaToken one = bare("1");
    const QaToken half = bare("0.5");
    const QaToken yes = bare("true");
    const QaToken name = quoted("Gameplay");
    EXPECT_EQ(QaValue::argument(ArgKind::None, nullptr), nullptr);
    EXPECT_EQ(QaValue::argument(ArgKind::Int, &one), 1);
    // Json holds 1 and 1.0 to be equal, so the comparison above would pass for a float too; the
    // stored type needs a check of its own.
    EXPECT_TRUE(QaValue::argument(ArgKind::Int, &one).is_number_integer());
    EXPECT_EQ(QaValue::argument(ArgKind::Float, &one), 1.0);
    EXPECT_EQ(QaValue::argument(ArgKind::Float, &half), 0.5);
    EXPECT_EQ(QaValue::argument(ArgKind::Bool, &yes), true);
    EXPECT_EQ(QaValue::argument(ArgKind::String, &name), "Gameplay");
    EXPECT_EQ(QaValue::argument(ArgKind::String, &one), "1");

    const QaToken quotedOne = quoted("1");
    // Above 2147483647, the largest 32-bit signed int, so it has to be refused rather than wrapped
    // to a negative number.
    const QaToken huge = bare("3000000000");
    // A null token stands for an operation written without an argument. Only part of each message
    // is compared, so the wording around it may change.
    const std::vector<std::tuple<ArgKind, const QaToken*, std::string>> refused = {
        {ArgKind::None, &one, "takes no argument"},
        {ArgKind::Int, nullptr, "takes a whole number"},
        {ArgKind::Int, &half, "takes a whole number, not \"0.5\""},
        {ArgKind::Int, &huge, "takes a whole number"},
        {ArgKind::Int, &quotedOne, "takes a whole number"},
        {ArgKind::Bool, &one, "takes true or false"},
        {ArgKind::Float, &yes, "takes a number"},
    };
    for (const auto& [kind, token, message] : refused) {
        SCOPED_TRACE(message);
        try {
            QaValue::argument(kind, token);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(message));
        }
    }
}

} // namespace
