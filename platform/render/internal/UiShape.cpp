/*
 * Turns a sprite's name into a shape, and a shape with its size in pixels into numbers for
 * drawing: the edge values and how far in the shape turns plain. Nothing is kept between calls.
 * plainInset and edgeOf work out the corner radius with the same expressions, so a change to one
 * has to be made in the other.
 */
#include "internal/UiShape.h"

#include <algorithm>

namespace engine {

bool UiShapes::isPictureFile(std::string_view sprite) {
    return sprite.ends_with(".png");
}

UiShape UiShapes::forSprite(std::string_view sprite) {
    if (isPictureFile(sprite)) {
        return UiShape::Picture;
    }
    if (sprite == "rounded") {
        return UiShape::Rounded;
    }
    if (sprite == "circle") {
        return UiShape::Circle;
    }
    if (sprite == "panel") {
        return UiShape::Panel;
    }
    return UiShape::Rectangle;
}

std::optional<float> UiShapes::plainInset(UiShape shape, Vec2 pixelSize) {
    const float shortSide = std::min(pixelSize.x, pixelSize.y);
    // A pixel's width more than the shapes reach, for the smoothed edge.
    float inset = 0.0f;
    if (shape == UiShape::Rounded) {
        // A button of 100 by 40 gets corners of 0.3 * 40 = 12 pixels and so an inset of 13.
        inset = std::min(kRoundedShare * shortSide, kRoundedMost) + 1.0f;
    } else if (shape == UiShape::Panel) {
        inset = std::max(std::min(kPanelRadius, 0.5f * shortSide), kPanelRim) + 1.0f;
    } else if (shape != UiShape::Rectangle) {
        return std::nullopt;
    }
    // More than eight plain pixels must remain between the two insets: with an inset of 13 the
    // short side has to exceed 34.
    if (shortSide <= 2.0f * inset + 8.0f) {
        return std::nullopt;
    }
    return inset;
}

UiEdge UiShapes::edgeOf(UiShape shape, Vec2 pixelSize) {
    const float shortSide = std::min(pixelSize.x, pixelSize.y);
    switch (shape) {
    case UiShape::Rounded:
        return UiEdge{std::min(kRoundedShare * shortSide, kRoundedMost), 0.0f, 0.0f};
    case UiShape::Panel:
        return UiEdge{std::min(kPanelRadius, 0.5f * shortSide), kPanelRimDarkening, 0.0f};
    case UiShape::Circle:
        return UiEdge{0.0f, 0.0f, 1.0f};
    default:
        return UiEdge{};
    }
}

// Two pixels: the smoothed edge reaches half a pixel in, and an edge may fall between pixels.
float UiShapes::edgeBand(UiShape shape) {
    return (shape == UiShape::Panel ? kPanelRim : 0.0f) + 2.0f;
}

} // namespace engine
