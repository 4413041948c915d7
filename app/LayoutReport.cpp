#include "app/LayoutReport.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/UiModule.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace app {

namespace {

struct Box {
    engine::Vec2 low;
    engine::Vec2 high;

    bool contains(const Box& other) const {
        return glm::all(glm::lessThanEqual(low, other.low)) &&
               glm::all(glm::greaterThanEqual(high, other.high));
    }
};

struct Drawn {
    const engine::Graphic* graphic;
    Box box;
    int canvas; // place of its canvas in drawing order
};

// A world point in screen pixels: overlays are in pixels already, camera and world canvases are seen
// through their camera (none when it is missing or the point is behind it).
std::optional<engine::Vec2> toPixels(const engine::Canvas& canvas, engine::Vec3 world, engine::Vec2 screen,
                                     engine::SceneManager& scenes) {
    if (canvas.isOverlay()) {
        return engine::Vec2(world);
    }
    const engine::Camera* camera =
        canvas.worldCamera ? canvas.worldCamera.get() : engine::Camera::main(scenes);
    if (!camera) {
        return std::nullopt;
    }
    const glm::vec4 clip =
        camera->projectionMatrix(screen.x / screen.y) * camera->viewMatrix() * glm::vec4(world, 1);
    if (clip.w <= 1e-4f) {
        return std::nullopt;
    }
    return (engine::Vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
}

std::optional<Box> boxOf(const engine::Canvas& canvas, const engine::Graphic& graphic, engine::Vec2 screen,
                         engine::SceneManager& scenes) {
    const engine::RectTransform* rect = graphic.rectTransform();
    if (!rect || rect->rect().size.x <= 0.0f || rect->rect().size.y <= 0.0f) {
        return std::nullopt;
    }
    Box box{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
    for (const engine::Vec3& corner : rect->worldCorners()) {
        std::optional<engine::Vec2> at = toPixels(canvas, corner, screen, scenes);
        if (!at) {
            return std::nullopt;
        }
        box.low = glm::min(box.low, *at);
        box.high = glm::max(box.high, *at);
    }
    if (box.high.x - box.low.x < 0.5f || box.high.y - box.low.y < 0.5f) {
        return std::nullopt; // shrunk to nothing (a coin waiting for its burst)
    }
    return box;
}

// A picture drawn over a label that hides it or veils it (a window, the dimming behind one): text
// under it is not meant to be read.
bool opaqueCover(const engine::Graphic& graphic) {
    constexpr float kVeil = 0.5f;
    const auto* image = dynamic_cast<const engine::Image*>(&graphic);
    return image && graphic.drawnColor().a >= kVeil && !image->sprite.ends_with(".png") &&
           image->fillMethod == engine::Image::FillMethod::None;
}

// A graphic that takes presses for a handler on its own object: a button, a slider, an on-screen stick.
bool touchTarget(const engine::Graphic& graphic) {
    return graphic.raycastTarget && graphic.object().getComponent<engine::PointerHandler>() != nullptr;
}

// A label drawn on a button (on its object or anywhere below it): it names what the button does.
bool onButton(const engine::Graphic& label) {
    for (const engine::SceneObject* at = &label.object(); at; at = at->parent()) {
        if (at->getComponent<engine::Button>()) {
            return true;
        }
    }
    return false;
}

// The height on screen of the label's letters: its font size in canvas units, scaled as its box is
// (the canvas's scale, the layout's scale of the element and all above it).
float fontPixels(const engine::TextGraphic& label, const Box& box) {
    return label.fontSize * (box.high.y - box.low.y) / label.rectTransform()->rect().size.y;
}

engine::Json entry(const Drawn& drawn, bool covered) {
    const engine::Vec4 color = drawn.graphic->drawnColor();
    engine::Json out = {{"path", drawn.graphic->object().path()},
                        {"box", {drawn.box.low.x, drawn.box.low.y, drawn.box.high.x, drawn.box.high.y}},
                        {"color", {color.r, color.g, color.b, color.a}},
                        {"canvas", drawn.canvas}};
    if (const auto* label = dynamic_cast<const engine::TextGraphic*>(drawn.graphic)) {
        out["kind"] = "text";
        out["text"] = label->text;
        out["fontPixels"] = fontPixels(*label, drawn.box);
        out["covered"] = covered;
        if (onButton(*label)) {
            out["button"] = true;
        }
    } else {
        out["kind"] = "image";
        if (opaqueCover(*drawn.graphic)) {
            out["cover"] = true;
        }
    }
    if (touchTarget(*drawn.graphic)) {
        out["touch"] = true;
        out["covered"] = covered;
    }
    return out;
}

} // namespace

engine::Json LayoutReport::describe(engine::Engine& engine) {
    const engine::Vec2 screen = engine::Screen::sizeFor(engine);
    std::vector<Drawn> drawn;
    if (const auto* ui = engine.findModule<engine::UiModule>()) {
        int place = 0;
        for (const engine::Canvas* canvas : ui->canvasesInDrawOrder(engine.scenes())) {
            ++place;
            for (const engine::Graphic* graphic : canvas->graphics()) {
                if (graphic->drawnColor().a <= 0.0f && !touchTarget(*graphic)) {
                    continue;
                }
                if (std::optional<Box> box = boxOf(*canvas, *graphic, screen, engine.scenes())) {
                    drawn.push_back({graphic, *box, place});
                }
            }
        }
    }
    engine::Json graphics = engine::Json::array();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const bool covered = std::any_of(
            drawn.begin() + static_cast<std::ptrdiff_t>(i) + 1, drawn.end(), [&](const Drawn& later) {
                return opaqueCover(*later.graphic) && later.box.contains(drawn[i].box);
            });
        graphics.push_back(entry(drawn[i], covered));
    }
    return {{"screen", {screen.x, screen.y}}, {"graphics", graphics}};
}

} // namespace app
