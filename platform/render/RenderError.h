#pragma once
// The renderer could not be set up or could not do what was asked (a shader the driver refuses, a
// screenshot that cannot be written); the message says what and, where it can, how to fix it.

#include <stdexcept>
#include <string>

namespace engine {

class RenderError : public std::runtime_error {
public:
    explicit RenderError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine
