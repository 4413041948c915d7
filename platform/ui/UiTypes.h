#pragma once
// Registers the user interface's component types and the "rect" transform kind of scene files.

namespace engine {

void registerUiTypes();

} // namespace engine
