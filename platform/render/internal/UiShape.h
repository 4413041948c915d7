#pragma once
// How the user-interface shader cuts a quad: sprites are known by name as simple shapes, drawn at any
// size with smooth edges ("rounded" buttons, "circle" knobs and coins, "panel" windows with a rim);
// "white", an empty name and any other name are plain rectangles. A name ending in ".png" is a
// picture file (icons, the logo), drawn as it is painted and tinted by the image's colour.

#include "platform/engine/Math.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class UiShape : std::uint8_t { Rectangle, Rounded, Circle, Panel, Picture };

// What the shapes' shader needs to cut one: the corner radius in pixels (0: square corners), how much
// darker its rim is, and 1 for an ellipse filling the rectangle rather than a rounded box.
struct UiEdge {
    float radius = 0.0f;
    float rimDarkening = 0.0f;
    float ellipse = 0.0f;
};

class UiShapes {
public:
    static UiShape forSprite(std::string_view sprite);
    static bool isPictureFile(std::string_view sprite);

    // How far in from its edges (in pixels) a shape of this size is plain, the same as a rectangle:
    // past the rounded corners, the smoothed edge and a panel's rim. Nothing for shapes that are
    // nowhere plain (circles, glyphs) and for those too small to have a plain inside.
    static std::optional<float> plainInset(UiShape shape, Vec2 pixelSize);
    static UiEdge edgeOf(UiShape shape, Vec2 pixelSize);
    // How far in from a straight edge the shader still has work (the smoothed edge, a panel's rim):
    // past it, between the corners, a shape is plain.
    static float edgeBand(UiShape shape);
    // A panel's light from top to bottom: its colour is multiplied by this at height `v` (0 at the
    // bottom, 1 at the top) inside its rim.
    static float panelShade(float v) { return 0.94f + 0.08f * v; }

    // The same numbers as the user-interface shader's.
    static constexpr float kRoundedShare = 0.3f; // corner radius of "rounded", times the short side
    static constexpr float kRoundedMost = 24.0f; // ... at most, in pixels
    static constexpr float kPanelRadius = 16.0f; // corner radius of "panel" (at most half the short side)
    static constexpr float kPanelRim = 4.0f;     // width of a panel's darker rim
    static constexpr float kPanelRimDarkening = 0.25f;
};

} // namespace engine
