/*
 * Lays out root canvases for the screen, turns screen points into rays and gathers graphics in
 * drawing order. Enabling a canvas registers it with UiModule and lays it out at once; disabling
 * it takes it out again. refreshLayout gets its scale from pixelsPerUnit, then places the
 * rectangle either in screen pixels or in front of worldCamera, and rayThrough makes the matching
 * choice for pointers.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiModule.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Overlay rays start this far in front of the screen, so elements moved toward the viewer are hit too.
constexpr float kOverlayRayDepth = 10000.0f;

// Adds an object's own graphics before its children's, so children come later and are drawn on
// top. An inactive object ends the walk for everything below it.
void collectGraphics(const SceneObject& object, std::vector<Graphic*>& out) {
    if (!object.alive() || !object.activeInHierarchy()) {
        return;
    }
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->alive() && graphic->enabled() && graphic->rectTransform()) {
            out.push_back(graphic);
        }
    }
    for (const auto& child : object.children()) {
        collectGraphics(*child, out);
    }
}

} // namespace

void Canvas::describe(TypeBuilder<Canvas>& type) {
    SE_FIELD(type, renderMode);
    SE_FIELD(type, worldCamera);
    SE_FIELD(type, planeDistance);
    SE_FIELD(type, sortOrder);
    SE_FIELD(type, scaleMode);
    SE_FIELD(type, scaleFactor);
    SE_FIELD(type, referenceResolution);
    SE_FIELD(type, matchWidthOrHeight);
    SE_FIELD(type, screenMatchMode);
    SE_FIELD(type, uprightReference);
}

float Canvas::pixelsPerUnit(Vec2 screenSize) const {
    // Keeps the result above zero, because refreshLayout divides the screen size by it.
    constexpr float kSmallest = 1e-4f;
    if (scaleMode == ScaleMode::ConstantPixelSize) {
        return std::max(scaleFactor, kSmallest);
    }
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    if (screenMatchMode == ScreenMatchMode::Expand) {
        const bool upright =
            screenSize.y > screenSize.x && uprightReference.x > 0.0f && uprightReference.y > 0.0f;
        const Vec2 fitted = upright ? uprightReference : referenceResolution;
        // The smaller ratio lets both sides fit: 800x600 on a 1600x900 screen gives min(2, 1.5) =
        // 1.5, so the canvas is about 1067x600 units.
        return std::max(std::min(screenSize.x / fitted.x, screenSize.y / fitted.y), kSmallest);
    }
    // Blending logarithms makes doubling and halving weigh the same. For 800x600 on 1600x600 they
    // are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
    const float byWidth = std::log2(screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::max(std::exp2(math::lerp(byWidth, byHeight, matchWidthOrHeight)), kSmallest);
}

bool Canvas::isOverlay() const {
    return renderMode == RenderMode::ScreenOverlay ||
           (renderMode == RenderMode::ScreenCamera && !worldCamera);
}

bool Canvas::isRoot() const {
    for (const SceneObject* above = object().parent(); above; above = above->parent()) {
        if (above->getComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

Camera* Canvas::eventCamera() const {
    if (Camera* camera = worldCamera.get()) {
        return camera;
    }
    // Null for a screenCamera canvas without a camera, which is then treated as an overlay.
    return renderMode == RenderMode::World ? Camera::main(scenes()) : nullptr;
}

void Canvas::refreshLayout(Vec2 screenSize) {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect || renderMode == RenderMode::World || !isRoot()) {
        return;
    }
    const float perUnit = pixelsPerUnit(screenSize);
    // The positions set below are centre points, so the rectangle covers the view only with its
    // pivot in the middle.
    if (rect->pivot() != Vec2(0.5f)) {
        rect->setPivot(Vec2(0.5f));
    }
    rect->setSizeDelta(screenSize / perUnit);
    const Camera* camera = renderMode == RenderMode::ScreenCamera ? worldCamera.get() : nullptr;
    if (camera) {
        placeBeforeCamera(*rect, *camera, screenSize, perUnit);
        return;
    }
    rect->setPosition(Vec3(screenSize * 0.5f, 0.0f));
    rect->setRotation(math::identity());
    rect->setLocalScale(Vec3(perUnit));
}

void Canvas::placeBeforeCamera(RectTransform& rect, const Camera& camera, Vec2 screenSize, float perUnit) {
    const Transform& eye = camera.transform();
    // Height of the camera's view at planeDistance: a 60 degree field of view at 100 gives about
    // 115.5.
    const float visibleHeight = 2.0f * planeDistance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    rect.setPosition(eye.position() + eye.forward() * planeDistance);
    rect.setRotation(eye.rotation());
    // The canvas is screenSize.y / perUnit units high, so this scale makes it exactly
    // visibleHeight tall. The width then fits by the screen's aspect ratio.
    rect.setLocalScale(Vec3(visibleHeight * perUnit / screenSize.y));
}

Ray Canvas::rayThrough(Vec2 screenPoint, Vec2 screenSize) const {
    // Overlay is tested first because worldCamera may be set on an overlay too, and eventCamera
    // would return it.
    const Camera* camera = isOverlay() ? nullptr : eventCamera();
    if (!camera) {
        return Ray{Vec3(screenPoint, -kOverlayRayDepth), math::kForward};
    }
    const Transform& eye = camera->transform();
    // Maps pixels to -1..1 across the screen: x = 1200 of 1600 becomes 0.5, halfway from the
    // centre to the right edge.
    const Vec2 ndc = screenPoint / screenSize * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float aspect = screenSize.x / screenSize.y;
    const Vec3 direction =
        eye.forward() + eye.right() * (ndc.x * tanHalf * aspect) + eye.up() * (ndc.y * tanHalf);
    return Ray{eye.position(), glm::normalize(direction)};
}

std::vector<Graphic*> Canvas::graphics() const {
    std::vector<Graphic*> out;
    collectGraphics(object(), out);
    return out;
}

Canvas* Canvas::rootCanvasOf(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const SceneObject* at = &object; at; at = at->parent()) {
        if (Canvas* canvas = at->getComponent<Canvas>()) {
            // The walk goes on after a match, so the outermost canvas wins.
            root = canvas;
        }
    }
    return root;
}

void Canvas::onCreate() {
    // Only reported here; refreshLayout leaves such a canvas alone.
    if (!dynamic_cast<RectTransform*>(&transform())) {
        log().error("Canvas on \"" + object().path() +
                    "\" needs a rect transform: give its object a \"rect\" key in the scene file");
    }
}

void Canvas::onEnable() {
    if (UiModule* ui = engine().findModule<UiModule>()) {
        ui->addCanvas(*this);
    }
    // Gives the canvas its size right away instead of at the module's next layout.
    refreshLayout(Screen::sizeFor(engine()));
}

void Canvas::onDisable() {
    if (UiModule* ui = engine().findModule<UiModule>()) {
        ui->removeCanvas(*this);
    }
}

} // namespace engine
