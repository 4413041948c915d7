#include "internal/UiDrawList.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/ModelPreview.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using Alignment = TextGraphic::Alignment;

// Two triangles of a quad, in fractions of it.
constexpr Vec2 kQuadCorners[] = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 0), Vec2(1, 1), Vec2(0, 1)};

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
    hidesScene_ = false;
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

bool UiDrawList::onlyOverlays() const {
    return std::all_of(canvases_.begin(), canvases_.end(),
                       [](const UiCanvasDraw& canvas) { return canvas.overlay; });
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

// Where a graphic may draw, on the canvas's plane in world units: its rectangle's bounds, and for
// labels a font size more all round (text may run past its rectangle, outlines further).
Rect UiDrawList::reach(const Graphic& graphic) {
    const RectTransform& rectTransform = *graphic.rectTransform();
    Rect rect = rectTransform.rect();
    if (const auto* label = dynamic_cast<const TextGraphic*>(&graphic)) {
        const float more = label->fontSize + label->outlineWidth + glm::length(label->shadowOffset);
        rect = Rect{rect.min - Vec2(more), rect.size + Vec2(2.0f * more)};
    }
    const glm::mat4 toWorld = rectTransform.localToWorldMatrix();
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const Vec2 at(toWorld * glm::vec4(rect.min + corner * rect.size, 0.0f, 1.0f));
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return Rect{low, high - low};
}

// Where an opaque, unturned image certainly hides what lies below it: its rectangle less its rounded
// edges. Nothing for see-through, partly filled, turned or unknown shapes.
std::optional<Rect> UiDrawList::solidArea(const Image& image, float pixelsPerUnit) {
    const UiShape shape = UiShapes::forSprite(image.sprite);
    if (image.drawnColor().a < 1.0f || shape == UiShape::Circle || shape == UiShape::Picture ||
        (image.fillMethod != Image::FillMethod::None && image.fillAmount() < 1.0f)) {
        return std::nullopt;
    }
    const RectTransform& rectTransform = *image.rectTransform();
    const glm::mat4 toWorld = rectTransform.localToWorldMatrix();
    if (toWorld[0][1] != 0.0f || toWorld[1][0] != 0.0f) {
        return std::nullopt;
    }
    const Rect rect = rectTransform.rect();
    const std::optional<float> inset = UiShapes::plainInset(shape, rect.size * pixelsPerUnit);
    if (!inset) {
        return std::nullopt;
    }
    const Rect box = reach(image);
    const Vec2 in =
        Vec2(*inset) * Vec2(glm::length(Vec3(toWorld[0])), glm::length(Vec3(toWorld[1]))) / pixelsPerUnit;
    return Rect{box.min + in, box.size - 2.0f * in};
}

// Graphics wholly under a later opaque image of the same overlay are left out: a window hides the
// screen's buttons beneath it.
std::vector<bool> UiDrawList::hiddenBelowLater(const std::vector<Graphic*>& graphics, float pixelsPerUnit) {
    std::vector<bool> hidden(graphics.size(), false);
    std::vector<Rect> solids;
    for (std::size_t i = graphics.size(); i-- > 0;) {
        if (dynamic_cast<const ModelPreview*>(graphics[i])) {
            continue; // its model stands where the scene puts it, beyond its rectangle
        }
        const Rect box = reach(*graphics[i]);
        hidden[i] = std::any_of(solids.begin(), solids.end(), [&box](const Rect& solid) {
            return box.min.x >= solid.min.x && box.min.y >= solid.min.y &&
                   box.min.x + box.size.x <= solid.min.x + solid.size.x &&
                   box.min.y + box.size.y <= solid.min.y + solid.size.y;
        });
        const auto* image = dynamic_cast<const Image*>(graphics[i]);
        if (image && !hidden[i]) {
            if (std::optional<Rect> solid = solidArea(*image, pixelsPerUnit)) {
                solids.push_back(*solid);
            }
        }
    }
    return hidden;
}

void UiDrawList::addCanvas(const Canvas& canvas, Vec2 screenSize, TextSource& text) {
    const float pixelsPerUnit = canvas.pixelsPerUnit(screenSize);
    const std::vector<Graphic*> graphics = canvas.graphics();
    const std::vector<bool> hidden = canvas.isOverlay() ? hiddenBelowLater(graphics, pixelsPerUnit)
                                                        : std::vector<bool>(graphics.size(), false);
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const Graphic* graphic = graphics[i];
        if (hidden[i] || graphic->drawnColor().a <= 0.0f) {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            addImage(*image, pixelsPerUnit, screenSize, canvas.isOverlay());
        } else if (const auto* label = dynamic_cast<const TextGraphic*>(graphic); label && labelsDrawn_) {
            addLabel(*label, pixelsPerUnit, text);
        } else if (const auto* preview = dynamic_cast<const ModelPreview*>(graphic);
                   preview && preview->model) {
            canvases_.back().draws.push_back({0, vertices_.size(), 0, true, preview->model.get()});
        }
    }
}

bool UiDrawList::coversScreen(const Image& image, Vec2 screenSize) {
    const UiShape shape = UiShapes::forSprite(image.sprite);
    if (image.drawnColor().a < 1.0f || shape == UiShape::Circle || shape == UiShape::Picture ||
        (image.fillMethod != Image::FillMethod::None && image.fillAmount() < 1.0f)) {
        return false;
    }
    const RectTransform& rectTransform = *image.rectTransform();
    const glm::mat4 toWorld = rectTransform.localToWorldMatrix();
    if (toWorld[0][1] != 0.0f || toWorld[1][0] != 0.0f) { // turned: its corners would show what lies below
        return false;
    }
    const Rect rect = rectTransform.rect();
    const Vec3 a = Vec3(toWorld * glm::vec4(rect.min, 0.0f, 1.0f));
    const Vec3 b = Vec3(toWorld * glm::vec4(rect.min + rect.size, 0.0f, 1.0f));
    return std::min(a.x, b.x) <= 0.0f && std::min(a.y, b.y) <= 0.0f && std::max(a.x, b.x) >= screenSize.x &&
           std::max(a.y, b.y) >= screenSize.y;
}

// Keeps only the canvas being built, with nothing in it yet.
void UiDrawList::forgetAllBelow() {
    UiCanvasDraw current{canvases_.back().overlay, {}};
    vertices_.clear();
    canvases_.assign(1, current);
    hidesScene_ = true;
}

void UiDrawList::addImage(const Image& image, float pixelsPerUnit, Vec2 screenSize, bool overlay) {
    const std::vector<Vec2> fractions = triangulateFan(image.fillShape());
    if (fractions.empty()) {
        return;
    }
    const bool covers = overlay && coversScreen(image, screenSize);
    if (covers) {
        forgetAllBelow();
    }
    const RectTransform& rectTransform = *image.rectTransform();
    const Rect rect = rectTransform.rect();
    const glm::mat4 toWorld = rectTransform.localToWorldMatrix();
    const UiShape shape = UiShapes::forSprite(image.sprite);
    UiVertex look{Vec3(0.0f), Vec2(0.0f), image.drawnColor(), rect.size * pixelsPerUnit,
                  static_cast<float>(shape)};
    if (shape == UiShape::Picture) {
        addPicture(image.sprite, toWorld, rect, fractions, look);
        return;
    }
    const bool whole = image.fillMethod == Image::FillMethod::None || image.fillAmount() >= 1.0f;
    const std::optional<float> inset = UiShapes::plainInset(shape, look.pixelSize);
    const bool large = look.pixelSize.x * look.pixelSize.y >= kFlatArea;
    if (whole && shape == UiShape::Rectangle && large) {
        openDraw(0, look.color.a < 1.0f, true);
    } else {
        openDraw(0, !covers);
    }
    if (whole && inset && shape != UiShape::Rectangle) {
        addFramed(toWorld, rect, look, Vec2(*inset) / look.pixelSize, large);
        return;
    }
    for (Vec2 fraction : fractions) {
        look.uv = fraction;
        addVertex(toWorld, rect.min + fraction * rect.size, look);
    }
}

// A picture file's texture over the fill shape; its rows run from the top of the picture down.
void UiDrawList::addPicture(const std::string& sprite, const glm::mat4& toWorld, const Rect& rect,
                            const std::vector<Vec2>& fractions, UiVertex look) {
    const std::optional<unsigned> texture = pictures_ ? pictures_->picture(sprite) : std::nullopt;
    if (!texture) {
        return;
    }
    openDraw(*texture);
    for (Vec2 fraction : fractions) {
        look.uv = Vec2(fraction.x, 1.0f - fraction.y);
        addVertex(toWorld, rect.min + fraction * rect.size, look);
    }
}

// A shape whose inside is plain: its edges as four strips drawn as the shape, its inside as a plain
// rectangle (shaded as a panel is, where it is one), which the shader fills far faster; a large
// inside goes to a draw of its own with the flat shader, unblended where it is opaque.
void UiDrawList::addFramed(const glm::mat4& toWorld, const Rect& rect, const UiVertex& look, Vec2 inset,
                           bool flatInside) {
    const Vec2 low = inset;
    const Vec2 high = Vec2(1.0f) - inset;
    addQuad(toWorld, rect, look, Vec2(0.0f, 0.0f), Vec2(1.0f, low.y));
    addQuad(toWorld, rect, look, Vec2(0.0f, high.y), Vec2(1.0f, 1.0f));
    addQuad(toWorld, rect, look, Vec2(0.0f, low.y), Vec2(low.x, high.y));
    addQuad(toWorld, rect, look, Vec2(high.x, low.y), Vec2(1.0f, high.y));
    if (flatInside) {
        openDraw(0, look.color.a < 1.0f, true);
    }
    UiVertex inside = look;
    inside.shape = static_cast<float>(UiShape::Rectangle);
    const bool shaded = look.shape == static_cast<float>(UiShape::Panel);
    for (Vec2 corner : kQuadCorners) {
        const Vec2 fraction = low + corner * (high - low);
        inside.uv = fraction;
        inside.color = look.color;
        if (shaded) {
            inside.color = Vec4(Vec3(look.color) * UiShapes::panelShade(fraction.y), look.color.a);
        }
        addVertex(toWorld, rect.min + fraction * rect.size, inside);
    }
}

// The part of a shape from fraction `from` to `to` of its rectangle, as two triangles.
void UiDrawList::addQuad(const glm::mat4& toWorld, const Rect& rect, UiVertex look, Vec2 from, Vec2 to) {
    for (Vec2 corner : kQuadCorners) {
        look.uv = from + corner * (to - from);
        addVertex(toWorld, rect.min + look.uv * rect.size, look);
    }
}

void UiDrawList::addLabel(const TextGraphic& label, float pixelsPerUnit, TextSource& text) {
    if (label.text.empty()) {
        return;
    }
    const RectTransform& rectTransform = *label.rectTransform();
    const Rect rect = rectTransform.rect();
    const auto* plain = dynamic_cast<const Text*>(&label);
    const auto* meshLabel = dynamic_cast<const MeshText*>(&label);
    const TextRequest request{label.text,
                              label.font,
                              wholePixels(label.fontSize * pixelsPerUnit),
                              wrapsLines(label) ? wholePixels(rect.width() * pixelsPerUnit) : 0,
                              label.alignment,
                              plain ? plain->lineSpacing : 1.0f,
                              label.outlineWidth > 0.0f ? wholePixels(label.outlineWidth * pixelsPerUnit) : 0,
                              meshLabel ? meshLabel->characterSpacingPixels(pixelsPerUnit) : 0.0f};
    const std::optional<TextImage> picture = text.image(request);
    if (!picture) {
        return;
    }
    // The text's own box stands where the alignment says; the outline's margin reaches beyond it.
    const Vec2 margin(picture->margin / pixelsPerUnit);
    Rect quad = placeInside(rect, picture->pixelSize / pixelsPerUnit - 2.0f * margin, label.alignment);
    quad.min -= margin;
    quad.size += 2.0f * margin;
    const glm::mat4 toWorld = rectTransform.localToWorldMatrix();
    const Vec4 drawn = label.drawnColor();
    openDraw(picture->texture);
    if (label.shadowOffset != Vec2(0.0f)) {
        const Vec4 shadow(Vec3(label.shadowColor), label.shadowColor.a * drawn.a);
        addGlyphQuad(toWorld, Rect{quad.min + label.shadowOffset, quad.size},
                     UiVertex{Vec3(0.0f), Vec2(0.0f), shadow, picture->pixelSize,
                              static_cast<float>(UiShape::GlyphShadow)});
    }
    const Vec4 outline(Vec3(label.outlineColor), label.outlineColor.a * drawn.a);
    addGlyphQuad(toWorld, quad,
                 UiVertex{Vec3(0.0f), Vec2(0.0f), drawn, picture->pixelSize,
                          static_cast<float>(UiShape::Glyphs), outline});
}

// Texture rows run from the top of the picture down.
void UiDrawList::addGlyphQuad(const glm::mat4& toWorld, const Rect& quad, UiVertex look) {
    for (Vec2 corner : kQuadCorners) {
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

void UiDrawList::openDraw(unsigned texture, bool blended, bool flat) {
    std::vector<UiDraw>& draws = canvases_.back().draws;
    if (draws.empty() || draws.back().texture != texture || draws.back().blended != blended ||
        draws.back().flat != flat || draws.back().model) {
        draws.push_back({texture, vertices_.size(), 0, blended, nullptr, flat});
    }
}

} // namespace engine
