#include "internal/UiShape.h"

namespace engine {

UiShape UiShapes::forSprite(std::string_view sprite) {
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

} // namespace engine
