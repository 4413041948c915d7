/*
 * Keeps the screen's pixel size, passing the constructor's values through the same lower limit as
 * later resizes, with a default-made Screen standing in when the engine has none.
 */
#include "platform/ui/Screen.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace engine {

Screen::Screen(int width, int height) {
    resize(width, height);
}

void Screen::resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

Vec2 Screen::sizeFor(const Engine& engine) {
    const Screen* screen = engine.findService<Screen>();
    return screen ? screen->size() : Screen().size();
}

} // namespace engine
