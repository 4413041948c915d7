#pragma once
// Registers the on-screen controls' component types.

namespace engine {

void registerInputTypes();

} // namespace engine
