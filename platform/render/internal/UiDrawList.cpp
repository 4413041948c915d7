#include "internal/UiDrawList.h"

#include "internal/RectCut.h"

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
    sceneCovers_.clear();
    hidesScene_ = false;
    shadesScene_ = false;
    bool open = false;
    for (const Canvas* canvas : canvases) {
        if (!drawnThrough(*canvas, drawCamera)) {
            continue;
        }
        // Overlays in a row share their draws: all lie flat over the screen in its pixels, so a
        // later one's pieces join the earlier ones' draws as a canvas's own do.
        if (!open || !canvas->isOverlay() || !canvases_.back().overlay) {
            if (open) {
                finishCanvas();
            }
            canvases_.push_back({canvas->isOverlay(), {}});
            building_.clear();
            open = true;
        }
        addCanvas(*canvas, screenSize, text);
    }
    if (open) {
        finishCanvas();
    }
}

// The canvas's draws take their vertices in order, one run each.
void UiDrawList::finishCanvas() {
    std::vector<UiDraw>& draws = canvases_.back().draws;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        draws[i].firstVertex = vertices_.size();
        draws[i].vertexCount = building_[i].vertices.size();
        vertices_.insert(vertices_.end(), building_[i].vertices.begin(), building_[i].vertices.end());
    }
    building_.clear();
    if (draws.empty()) {
        canvases_.pop_back();
    }
}

bool UiDrawList::onlyOverlays() const {
    return std::all_of(canvases_.begin(), canvases_.end(),
                       [](const UiCanvasDraw& canvas) { return canvas.overlay; });
}

bool UiDrawList::needsDepth() const {
    return std::any_of(canvases_.begin(), canvases_.end(), [](const UiCanvasDraw& canvas) {
        return !canvas.overlay || std::any_of(canvas.draws.begin(), canvas.draws.end(),
                                              [](const UiDraw& draw) { return draw.model; });
    });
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
// screen's buttons beneath it. Graphic i lies under the first solidsAbove[i] solids.
UiDrawList::Covering UiDrawList::covering(const std::vector<Graphic*>& graphics, float pixelsPerUnit) {
    Covering covering{
        {}, std::vector<bool>(graphics.size(), false), std::vector<std::size_t>(graphics.size(), 0)};
    std::vector<Rect>& solids = covering.solids;
    for (std::size_t i = graphics.size(); i-- > 0;) {
        covering.solidsAbove[i] = solids.size();
        if (dynamic_cast<const ModelPreview*>(graphics[i])) {
            continue; // its model stands where the scene puts it, beyond its rectangle
        }
        const Rect box = reach(*graphics[i]);
        covering.hidden[i] = std::any_of(solids.begin(), solids.end(), [&box](const Rect& solid) {
            return box.min.x >= solid.min.x && box.min.y >= solid.min.y &&
                   box.min.x + box.size.x <= solid.min.x + solid.size.x &&
                   box.min.y + box.size.y <= solid.min.y + solid.size.y;
        });
        const auto* image = dynamic_cast<const Image*>(graphics[i]);
        if (image && !covering.hidden[i] && image->drawnColor().a > 0.0f) {
            if (std::optional<Rect> solid = solidArea(*image, pixelsPerUnit)) {
                solids.push_back(*solid);
            }
        }
    }
    return covering;
}

void UiDrawList::addCanvas(const Canvas& canvas, Vec2 screenSize, TextSource& text) {
    const float pixelsPerUnit = canvas.pixelsPerUnit(screenSize);
    const std::vector<Graphic*> graphics = canvas.graphics();
    // Overlays come after every canvas in the scene's depth (UiModule), so what their opaque images
    // hide of the scene stays hidden.
    Covering covers{
        {}, std::vector<bool>(graphics.size(), false), std::vector<std::size_t>(graphics.size(), 0)};
    if (canvas.isOverlay()) {
        covers = covering(graphics, pixelsPerUnit);
        sceneCovers_.insert(sceneCovers_.end(), covers.solids.begin(), covers.solids.end());
    }
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const Graphic* graphic = graphics[i];
        if (covers.hidden[i] || graphic->drawnColor().a <= 0.0f) {
            continue;
        }
        above_ = std::span<const Rect>(covers.solids.data(), covers.solidsAbove[i]);
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            addImage(*image, pixelsPerUnit, screenSize, canvas.isOverlay());
        } else if (const auto* label = dynamic_cast<const TextGraphic*>(graphic); label && labelsDrawn_) {
            addLabel(*label, pixelsPerUnit, text);
        } else if (const auto* preview = dynamic_cast<const ModelPreview*>(graphic);
                   preview && preview->model) {
            UiDraw draw;
            draw.model = preview->model.get();
            canvases_.back().draws.push_back(draw);
            building_.emplace_back();
        }
    }
}

bool UiDrawList::coversScreen(const Image& image, Vec2 screenSize) {
    return image.drawnColor().a >= 1.0f && spansScreen(image, screenSize);
}

bool UiDrawList::shadesScreen(const Image& image, Vec2 screenSize) {
    const float alpha = image.drawnColor().a;
    return alpha >= kShadeAlpha && alpha < 1.0f && spansScreen(image, screenSize);
}

// Whether the image's plain shape, whole, lies over every pixel of the screen.
bool UiDrawList::spansScreen(const Image& image, Vec2 screenSize) {
    const UiShape shape = UiShapes::forSprite(image.sprite);
    if (shape == UiShape::Circle || shape == UiShape::Picture ||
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
    building_.clear();
    sceneCovers_.clear();
    hidesScene_ = true;
    shadesScene_ = false;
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
    shadesScene_ = shadesScene_ || (overlay && shadesScreen(image, screenSize));
    area_ = reach(image);
    const RectTransform& rectTransform = *image.rectTransform();
    const Rect rect = rectTransform.rect();
    const glm::mat4 toWorld = rectTransform.localToWorldMatrix();
    const UiShape shape = UiShapes::forSprite(image.sprite);
    const Vec2 pixelSize = rect.size * pixelsPerUnit;
    UiVertex look{Vec3(0.0f), Vec2(0.0f), image.drawnColor(), pixelSize, UiShapes::edgeOf(shape, pixelSize)};
    if (shape == UiShape::Picture) {
        addPicture(image.sprite, toWorld, rect, image, look);
        return;
    }
    // A cover is drawn without blending at all: nothing it would blend over is drawn.
    const bool opaque = look.color.a >= 1.0f;
    const bool whole = image.fillMethod == Image::FillMethod::None || image.fillAmount() >= 1.0f;
    if (shape == UiShape::Rectangle) {
        openDraw({UiProgram::Flat, 0, !opaque});
    } else if (whole && UiShapes::plainInset(shape, pixelSize)) {
        addFramed(toWorld, rect, look, shape, opaque, !covers);
        return;
    } else {
        openDraw({UiProgram::Shape, 0, !covers});
    }
    if (const auto quad = fillQuad(image)) {
        addQuad(toWorld, rect, look, quad->first, quad->second);
    } else {
        claim(area_);
        addFan(toWorld, rect, look, fractions);
    }
}

// Where the image's fill shape is a rectangle (whole or filled along an axis), its corners in
// fractions of the image.
std::optional<std::pair<Vec2, Vec2>> UiDrawList::fillQuad(const Image& image) {
    if (image.fillMethod == Image::FillMethod::Radial360) {
        return std::nullopt;
    }
    const std::vector<Vec2> outline = image.fillShape();
    Vec2 low(1.0f), high(0.0f);
    for (Vec2 point : outline) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return std::pair{low, high};
}

Vec2 UiDrawList::Uv::at(Vec2 fraction) const {
    return pictureRows ? min + Vec2(fraction.x, 1.0f - fraction.y) * size : fraction;
}

// Triangles in fractions of the rectangle, shaded as a panel is where it is one.
void UiDrawList::addFan(const glm::mat4& toWorld, const Rect& rect, UiVertex look,
                        const std::vector<Vec2>& fractions, const Uv& uv) {
    const Vec4 color = look.color;
    const bool shaded = look.edge.rimDarkening > 0.0f;
    for (Vec2 fraction : fractions) {
        look.uv = uv.at(fraction);
        if (shaded) {
            look.color = Vec4(Vec3(color) * UiShapes::panelShade(fraction.y), color.a);
        }
        addVertex(toWorld, rect.min + fraction * rect.size, look);
    }
}

// A picture file's texture over the fill shape; its rows run from the top of the picture down.
void UiDrawList::addPicture(const std::string& sprite, const glm::mat4& toWorld, const Rect& rect,
                            const Image& image, UiVertex look) {
    const std::optional<unsigned> texture = pictures_ ? pictures_->picture(sprite) : std::nullopt;
    if (!texture) {
        return;
    }
    openDraw({UiProgram::Picture, *texture, true});
    if (const auto quad = fillQuad(image)) {
        addQuad(toWorld, rect, look, quad->first, quad->second, Uv::rows());
    } else {
        claim(area_);
        addFan(toWorld, rect, look, triangulateFan(image.fillShape()), Uv::rows());
    }
}

// A shape whose inside is plain: the shapes' shader only where it has work, its four corners and a
// thin band along each edge (the smoothed edge and a panel's rim); the rest with the flat one,
// unblended where the shape is opaque.
void UiDrawList::addFramed(const glm::mat4& toWorld, const Rect& rect, UiVertex look, UiShape shape,
                           bool opaque, bool blendedEdges) {
    const Vec2 corner = Vec2(*UiShapes::plainInset(shape, look.pixelSize)) / look.pixelSize;
    const Vec2 band = glm::min(Vec2(UiShapes::edgeBand(shape)) / look.pixelSize, corner);
    const Vec2 far = Vec2(1.0f) - corner;
    openDraw({UiProgram::Flat, 0, !opaque});
    addQuad(toWorld, rect, look, Vec2(band.x, corner.y), Vec2(1.0f - band.x, far.y));
    addQuad(toWorld, rect, look, Vec2(corner.x, band.y), Vec2(far.x, corner.y));
    addQuad(toWorld, rect, look, Vec2(corner.x, far.y), Vec2(far.x, 1.0f - band.y));
    openDraw({UiProgram::Shape, 0, blendedEdges});
    for (Vec2 at : {Vec2(0.0f), Vec2(far.x, 0.0f), Vec2(0.0f, far.y), far}) {
        addQuad(toWorld, rect, look, at, at + corner);
    }
    addQuad(toWorld, rect, look, Vec2(corner.x, 0.0f), Vec2(far.x, band.y));
    addQuad(toWorld, rect, look, Vec2(corner.x, 1.0f - band.y), Vec2(far.x, 1.0f));
    addQuad(toWorld, rect, look, Vec2(0.0f, corner.y), Vec2(band.x, far.y));
    addQuad(toWorld, rect, look, Vec2(1.0f - band.x, corner.y), Vec2(1.0f, far.y));
}

void UiDrawList::addQuad(const glm::mat4& toWorld, const Rect& rect, const UiVertex& look, Vec2 from, Vec2 to,
                         const Uv& uv) {
    const bool turned = toWorld[0][1] != 0.0f || toWorld[1][0] != 0.0f;
    for (const auto& [low, high] : shownParts(toWorld, rect, from, to)) {
        std::vector<Vec2> fractions;
        for (Vec2 corner : kQuadCorners) {
            fractions.push_back(low + corner * (high - low));
        }
        // Pieces of a shape, its plain inside and its edges, claim only where they lie, so that what
        // lies on the shape's inside may join the draw of the inside.
        const Vec2 a(toWorld * glm::vec4(rect.min + low * rect.size, 0.0f, 1.0f));
        const Vec2 b(toWorld * glm::vec4(rect.min + high * rect.size, 0.0f, 1.0f));
        claim(turned ? area_ : Rect{glm::min(a, b), glm::abs(b - a)});
        addFan(toWorld, rect, look, fractions, uv);
    }
}

// The parts of the piece from fraction `from` to `to` of `rect` that no opaque image above covers,
// in the same fractions; only covers that hide enough of it to pay for the triangles cut out
// (RectCut::kWorthCutting). A turned piece is kept whole.
std::vector<std::pair<Vec2, Vec2>> UiDrawList::shownParts(const glm::mat4& toWorld, const Rect& rect,
                                                          Vec2 from, Vec2 to) const {
    const bool turned = toWorld[0][1] != 0.0f || toWorld[1][0] != 0.0f;
    const Vec2 scale(toWorld[0][0], toWorld[1][1]);
    if (above_.empty() || turned || scale.x == 0.0f || scale.y == 0.0f) {
        return {{from, to}};
    }
    const Vec2 offset(toWorld[3]);
    const auto toScreen = [&](Vec2 fraction) { return offset + scale * (rect.min + fraction * rect.size); };
    const auto toFraction = [&](Vec2 screen) { return ((screen - offset) / scale - rect.min) / rect.size; };
    const Vec2 a = toScreen(from);
    const Vec2 b = toScreen(to);
    const Rect piece{glm::min(a, b), glm::abs(b - a)};
    const std::vector<Rect> shownPieces = RectCut::uncovered(piece, above_, RectCut::kWorthCutting);
    if (shownPieces.size() == 1 && shownPieces[0].min == piece.min && shownPieces[0].size == piece.size) {
        return {{from, to}};
    }
    std::vector<std::pair<Vec2, Vec2>> parts;
    for (const Rect& shown : shownPieces) {
        const Vec2 p = toFraction(shown.min);
        const Vec2 q = toFraction(shown.max());
        parts.emplace_back(glm::min(p, q), glm::max(p, q));
    }
    return parts;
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
    area_ = reach(label);
    openDraw({UiProgram::Glyphs, picture->texture, true});
    const Uv texels = Uv::rows(picture->uvMin, picture->uvSize);
    if (label.shadowOffset != Vec2(0.0f)) {
        // The shadow is the text and its outline in one colour.
        const Vec4 shadow(Vec3(label.shadowColor), label.shadowColor.a * drawn.a);
        addQuad(toWorld, Rect{quad.min + label.shadowOffset, quad.size},
                UiVertex{Vec3(0.0f), Vec2(0.0f), shadow, picture->pixelSize, UiEdge{}, shadow}, Vec2(0.0f),
                Vec2(1.0f), texels);
    }
    const Vec4 outline(Vec3(label.outlineColor), label.outlineColor.a * drawn.a);
    addQuad(toWorld, quad, UiVertex{Vec3(0.0f), Vec2(0.0f), drawn, picture->pixelSize, UiEdge{}, outline},
            Vec2(0.0f), Vec2(1.0f), texels);
}

void UiDrawList::addVertex(const glm::mat4& toWorld, Vec2 local, const UiVertex& look) {
    UiVertex vertex = look;
    vertex.position = Vec3(toWorld * glm::vec4(local, 0.0f, 1.0f));
    building_[open_].vertices.push_back(vertex);
}

void UiDrawList::openDraw(DrawKey key) {
    std::vector<UiDraw>& draws = canvases_.back().draws;
    open_ = drawFor(key, area_);
    if (open_ == draws.size()) {
        UiDraw draw;
        draw.program = key.program;
        draw.texture = key.texture;
        draw.blended = key.blended;
        draws.push_back(draw);
        building_.emplace_back();
    }
}

// Where the draw being added to has drawn: what later pieces must not overlap to join an earlier draw.
void UiDrawList::claim(const Rect& drawn) {
    std::vector<Rect>& areas = building_[open_].areas;
    if (areas.empty() || areas.back().min != drawn.min || areas.back().size != drawn.size) {
        areas.push_back(drawn);
    }
}

// The latest draw of this kind with nothing after it that overlaps `area`; past a model, or on a
// canvas in the scene's depth, only the last draw. The draws' count when there is none.
std::size_t UiDrawList::drawFor(DrawKey key, const Rect& area) const {
    const std::vector<UiDraw>& draws = canvases_.back().draws;
    const auto overlaps = [&area](const Rect& other) { return area.overlaps(other); };
    const auto sameKind = [&key](const UiDraw& draw) {
        return !draw.model && DrawKey{draw.program, draw.texture, draw.blended} == key;
    };
    const std::size_t none = draws.size();
    if (!canvases_.back().overlay) {
        return !draws.empty() && sameKind(draws.back()) ? draws.size() - 1 : none;
    }
    for (std::size_t i = draws.size(); i-- > 0;) {
        if (sameKind(draws[i])) {
            return i;
        }
        if (draws[i].model || std::any_of(building_[i].areas.begin(), building_[i].areas.end(), overlaps)) {
            return none;
        }
    }
    return none;
}

} // namespace engine
