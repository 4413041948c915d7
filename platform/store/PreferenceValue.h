#pragma once
// One stored preference: a 32-bit integer, a float or a string. The type is part of the value, so a
// key written as one type and read as another reads as the reader's default.

#include <string>
#include <variant>

namespace engine {

static_assert(sizeof(int) == 4, "stored integers are 32-bit");

using PreferenceValue = std::variant<int, float, std::string>;

} // namespace engine
