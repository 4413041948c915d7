#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised when code calls through a reference that was never set or whose target has been removed.
// The engine's safety net catches it at the callback boundary, logs it and goes on.
class MissingReferenceError : public std::runtime_error {
public:
    explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

// A scene file, template or include that cannot be loaded; the message names file, place and problem.
class SceneFileError : public std::runtime_error {
public:
    explicit SceneFileError(const std::string& what) : std::runtime_error(what) {}
};

// An operation asked for by name (delayed call, binding, QA script) that the type does not have.
class UnknownOperationError : public std::runtime_error {
public:
    explicit UnknownOperationError(const std::string& what) : std::runtime_error(what) {}
};

// Human-readable name of a C++ type, for messages.
std::string demangle(const char* mangled);

} // namespace engine
