#pragma once
// The two ways a QA script ends a run early. Both messages begin with the script's "file:line".

#include <stdexcept>
#include <string>

namespace app {

// The script is malformed, or names what does not exist (a type, field, operation or scene):
// exit status 2.
class QaScriptError : public std::runtime_error {
public:
    explicit QaScriptError(const std::string& what) : std::runtime_error(what) {}
};

// An expect or until did not hold, or the game had nothing where the script looked: exit status 1.
class QaCheckFailure : public std::runtime_error {
public:
    explicit QaCheckFailure(const std::string& what) : std::runtime_error(what) {}
};

} // namespace app
