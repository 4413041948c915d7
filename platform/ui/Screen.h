#pragma once
// The size of the screen in pixels, as the window (or the headless runner) reports it. Canvases lay
// themselves out for it; pointer positions are pixels from its lower-left corner, y up (the window
// turns its own top-left, y-down coordinates round before handing them on).

#include "platform/engine/Math.h"

namespace engine {

class Engine;

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    Screen() = default;
    Screen(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Sizes below one pixel count as one, so layouts never divide by zero.
    void resize(int width, int height);

    // The engine's screen service, or the default size when it has none.
    static Vec2 sizeFor(const Engine& engine);

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

} // namespace engine
