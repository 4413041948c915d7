#include "app/GameTypes.h"
#include "platform/engine/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Scene files, QA scripts and state dumps reach components by these names, so a change to how
// types are registered must leave the list alone. The list on record holds one line per type, field
// and operation, fields in registration order (the order of a state dump).

const char* kRecordedList = SE_SOURCE_DIR "/tests/app/data/registered-names.txt";
const char* kLiveList = SE_BINARY_DIR "/registered-names.live.txt";

std::string shortKind(engine::ArgKind kind) {
    switch (kind) {
    case engine::ArgKind::None:
        return "";
    case engine::ArgKind::Bool:
        return "bool";
    case engine::ArgKind::Int:
        return "int";
    case engine::ArgKind::Float:
        return "float";
    case engine::ArgKind::String:
        return "string";
    }
    return "?";
}

// Tests in this program register small types of their own, always inside an unnamed namespace.
bool isTestsOwn(const engine::TypeInfo& type) {
    return engine::demangle(type.type.name()).find("(anonymous namespace)") != std::string::npos;
}

std::vector<std::string> linesOf(const engine::TypeInfo& type) {
    std::vector<std::string> lines{type.name};
    for (const auto& field : type.fields) {
        lines.push_back(type.name + " field " + field.name);
    }
    for (const auto& op : type.operations) {
        lines.push_back(type.name + " op " + op.name + "(" + shortKind(op.argument) + ")");
    }
    return lines;
}

std::string liveList() {
    app::GameTypes::registerAll();
    std::vector<const engine::TypeInfo*> types;
    for (const engine::TypeInfo* type : engine::TypeRegistry::global().all()) {
        if (!isTestsOwn(*type)) {
            types.push_back(type);
        }
    }
    std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->name < b->name; });
    std::string out;
    for (const engine::TypeInfo* type : types) {
        for (const auto& line : linesOf(*type)) {
            out += line + "\n";
        }
    }
    return out;
}

std::string recordedList() {
    std::ifstream in(kRecordedList);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The lines of `a` that `b` lacks, in the order of `a`.
std::string linesMissingFrom(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::string out;
    for (const auto& line : a) {
        if (std::find(b.begin(), b.end(), line) == b.end()) {
            out += "  " + line + "\n";
        }
    }
    return out;
}

TEST(RegisteredNamesTest, EveryTypeFieldAndOperationKeepsItsName) {
    std::string live = liveList();
    std::string recorded = recordedList();
    if (live != recorded) {
        std::ofstream(kLiveList) << live;
    }
    ASSERT_FALSE(recorded.empty()) << "cannot read " << kRecordedList;
    std::vector<std::string> liveLines = splitLines(live);
    std::vector<std::string> recordedLines = splitLines(recorded);
    EXPECT_EQ(linesMissingFrom(recordedLines, liveLines), "") << "names no longer registered";
    EXPECT_EQ(linesMissingFrom(liveLines, recordedLines), "") << "names not on record";
    EXPECT_TRUE(live == recorded)
        << "the registered names or their order differ from " << kRecordedList << "; the live list is in "
        << kLiveList
        << " (copy it over when the change is meant: a new type, field or operation, or a rename that "
        << "scene files, QA scripts and dumps follow)";
}

} // namespace
