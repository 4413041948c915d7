#include "internal/UiDrawList.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshText.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Alignment = TextGraphic::Alignment;

// 0 for the left column of alignments, 0.5 for the centre, 1 for the right.
float horizontalShare(Alignment alignment) {
    switch (alignment) {
    case Alignment::UpperCenter:
    case Alignment::MiddleCenter:
    case Alignment::LowerCenter:
        return 0.5f;
    case Alignment::UpperRight:
    case Alignment::MiddleRight:
    case Alignment::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

// 0 for the lower row of alignments, 0.5 for the middle, 1 for the upper.
float verticalShare(Alignment alignment) {
    switch (alignment) {
    case Alignment::MiddleLeft:
    case Alignment::MiddleCenter:
    case Alignment::MiddleRight:
        return 0.5f;
    case Alignment::LowerLeft:
    case Alignment::LowerCenter:
    case Alignment::LowerRight:
        return 0.0f;
    default:
        return 1.0f;
    }
}

int wholePixels(float pixels) {
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

bool wrapsLines(const TextGraphic& label) {
    const auto* meshLabel = dynamic_cast<const MeshText*>(&label);
    return !meshLabel || meshLabel->wordWrapping;
}

} // namespace

void UiDrawList::build(const std::vector<Canvas*>& canvases, Vec2 screenSize, const Camera* drawCamera,
                       TextSource& text) {
    vertices_.clear();
    canvases_.clear();
    for (const Canvas* canvas : canvases) {
        if (!drawnThrough(*canvas, drawCamera)) {
            continue;
        }
        canvases_.push_back({canvas->isOverlay(), {}});
        addCanvas(*canvas, screenSize, text);
        if (canvases_.back().draws.empty()) {
            canvases_.pop_back();
        }
    }
}

std::vector<Vec2> UiDrawList::triangulateFan(const std::vector<Vec2>& outline) {
    std::vector<Vec2> triangles;
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        triangles.insert(triangles.end(), {outline[0], outline[i], outline[i + 1]});
    }
    return triangles;
}

Rect UiDrawList::placeInside(const Rect& box, Vec2 size, Alignment alignment) {
    const Vec2 share(horizontalShare(alignment), verticalShare(alignment));
    return Rect{box.min + (box.size - size) * share, size};
}

bool UiDrawList::drawnThrough(const Canvas& canvas, const Camera* drawCamera) {
    if (canvas.isOverlay()) {
        return true;
    }
    if (!drawCamera) {
        return false;
    }
    return canvas.renderMode != Canvas::RenderMode::ScreenCamera || canvas.worldCamera.get() == drawCamera;
}

void UiDrawList::addCanvas(const Canvas& canvas, Vec2 screenSize, TextSource& text) {
    const float pixelsPerUnit = canvas.pixelsPerUnit(screenSize);
    for (const Graphic* graphic : canvas.graphics()) {
        if (graphic->drawnColor().a <= 0.0f) {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            addImage(*image, pixelsPerUnit);
        } else if (const auto* label = dynamic_cast<const TextGraphic*>(graphic)) {
            addLabel(*label, pixelsPerUnit, text);
        }
    }
}

void UiDrawList::addImage(const Image& image, float pixelsPerUnit) {
    const std::vector<Vec2> fractions = triangulateFan(image.fillShape());
    if (fractions.empty()) {
        return;
    }
    const RectTransform& rectTransform = *image.rectTransform();
    const Rect rect = rectTransform.rect();
    const glm::mat4 toWorld = rectTransform.localToWorldMatrix();
    UiVertex look{Vec3(0.0f), Vec2(0.0f), image.drawnColor(), rect.size * pixelsPerUnit,
                  static_cast<float>(UiShapes::forSprite(image.sprite))};
    openDraw(0);
    for (Vec2 fraction : fractions) {
        look.uv = fraction;
        addVertex(toWorld, rect.min + fraction * rect.size, look);
    }
}

void UiDrawList::addLabel(const TextGraphic& label, float pixelsPerUnit, TextSource& text) {
    if (label.text.empty()) {
        return;
    }
    const RectTransform& rectTransform = *label.rectTransform();
    const Rect rect = rectTransform.rect();
    const TextRequest request{label.text, label.font, wholePixels(label.fontSize * pixelsPerUnit),
                              wrapsLines(label) ? wholePixels(rect.width() * pixelsPerUnit) : 0,
                              label.alignment};
    const std::optional<TextImage> picture = text.image(request);
    if (!picture) {
        return;
    }
    const Rect quad = placeInside(rect, picture->pixelSize / pixelsPerUnit, label.alignment);
    const glm::mat4 toWorld = rectTransform.localToWorldMatrix();
    UiVertex look{Vec3(0.0f), Vec2(0.0f), label.drawnColor(), picture->pixelSize,
                  static_cast<float>(UiShape::Glyphs)};
    openDraw(picture->texture);
    // Texture rows run from the top of the picture down.
    for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 0), Vec2(1, 1), Vec2(0, 1)}) {
        look.uv = Vec2(corner.x, 1.0f - corner.y);
        addVertex(toWorld, quad.min + corner * quad.size, look);
    }
}

void UiDrawList::addVertex(const glm::mat4& toWorld, Vec2 local, const UiVertex& look) {
    UiVertex vertex = look;
    vertex.position = Vec3(toWorld * glm::vec4(local, 0.0f, 1.0f));
    vertices_.push_back(vertex);
    ++canvases_.back().draws.back().vertexCount;
}

void UiDrawList::openDraw(unsigned texture) {
    std::vector<UiDraw>& draws = canvases_.back().draws;
    if (draws.empty() || draws.back().texture != texture) {
        draws.push_back({texture, vertices_.size(), 0});
    }
}

} // namespace engine
