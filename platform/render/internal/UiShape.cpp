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
        inset = std::min(kRoundedShare * shortSide, kRoundedMost) + 1.0f;
    } else if (shape == UiShape::Panel) {
        inset = std::max(std::min(kPanelRadius, 0.5f * shortSide), kPanelRim) + 1.0f;
    } else if (shape != UiShape::Rectangle) {
        return std::nullopt;
    }
    if (shortSide <= 2.0f * inset + 8.0f) {
        return std::nullopt;
    }
    return inset;
}

} // namespace engine
