#pragma once
// Scene files, QA scripts and state dumps share one value type: JSON that keeps key order.

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
} // namespace engine
