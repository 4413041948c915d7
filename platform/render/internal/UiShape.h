#pragma once
// How the user-interface shader cuts a quad: sprites are known by name as simple shapes, drawn at any
// size with smooth edges ("rounded" buttons, "circle" knobs and coins, "panel" windows with a rim);
// "white", an empty name and any other name are plain rectangles. Glyphs are a text label's
// rasterised lines.

#include <cstdint>
#include <string_view>

namespace engine {

enum class UiShape : std::uint8_t { Rectangle, Rounded, Circle, Panel, Glyphs };

class UiShapes {
public:
    static UiShape forSprite(std::string_view sprite);
};

} // namespace engine
