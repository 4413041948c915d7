#pragma once
// The root of a user interface. A canvas lays out the rect transform of its own object for the
// screen, and everything below it is placed in that rectangle.
//
// Render modes:
// - screenOverlay: drawn over everything. World units are screen pixels, origin at the lower-left
//   corner, y up; the canvas rectangle covers the screen.
// - screenCamera: the canvas stands planeDistance in front of worldCamera, turned with it and scaled
//   so it fills that camera's view; it is drawn in the scene, so nearer objects can hide it. Without
//   a camera it behaves as an overlay.
// - world: the canvas is an object of the scene like any other; its rect transform is left as the
//   scene sets it, and pointers reach it through worldCamera, or the main camera when none is set.
//
// Scaling: with constantPixelSize one canvas unit is scaleFactor pixels. With scaleWithScreenSize the
// layout is authored for referenceResolution and scaled to the screen: matchWidthOrHeight 0 follows
// the width, 1 the height, and values between blend the two on a logarithmic scale, so a screen
// twice as wide and half as high as the reference keeps the scale at 1 with 0.5. With screenMatchMode
// "expand" the scale is instead the largest at which the whole reference rectangle fits the screen,
// so a layout authored within it stays on screen in any shape (a wide strip, a phone held upright);
// the canvas then reaches beyond the reference on the longer side. An expanding canvas given an
// uprightReference fits that rectangle instead while the screen is taller than wide: upright layouts
// reach further up and down than the landscape reference, and a nearly square upright screen would
// otherwise cut their ends off.
//
// Order: overlays are on top of camera and world canvases; within each group a higher sortOrder is
// on top, and of equal ones the later in hierarchy order. Inside a canvas later objects in
// hierarchy order (depth first, later siblings) are drawn over earlier ones. A canvas below another
// canvas only groups: the outer one lays out and orders everything below it.

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/NamedEnumField.h"
#include "platform/ui/Ray.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace engine {

class Graphic;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenOverlay, ScreenCamera, World };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    static void describe(TypeBuilder<Canvas>& type);

    RenderMode renderMode = RenderMode::ScreenOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortOrder = 0;
    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vec2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vec2 uprightReference{0.0f, 0.0f}; // expand: fitted while upright; zero: referenceResolution

    // Pixels per canvas unit on a screen of this size.
    float pixelsPerUnit(Vec2 screenSize) const;
    // Sizes and places the canvas rectangle for the screen (and the camera, in screenCamera mode).
    // Does nothing for a canvas below another one, or without a rect transform.
    void refreshLayout(Vec2 screenSize);
    // The ray from a screen point into this canvas.
    Ray rayThrough(Vec2 screenPoint, Vec2 screenSize) const;
    // Whether the canvas is drawn over the scene rather than in it.
    bool isOverlay() const;
    // No canvas above it.
    bool isRoot() const;

    // The graphics of this canvas in drawing order, first drawn first: enabled ones on active objects
    // with a rect transform.
    std::vector<Graphic*> graphics() const;
    // The root canvas above (or on) an object; null when there is none.
    static Canvas* rootCanvasOf(const SceneObject& object);

protected:
    void onCreate() override;
    // An enabled canvas is known to the engine's user-interface module, which lays it out each
    // frame, orders it and finds pointers on it.
    void onEnable() override;
    void onDisable() override;

private:
    Camera* eventCamera() const;
    void placeBeforeCamera(RectTransform& rect, const Camera& camera, Vec2 screenSize, float pixelsPerUnit);
};

inline constexpr std::array<std::string_view, 3> kRenderModeNames = {"screenOverlay", "screenCamera",
                                                                     "world"};
inline constexpr std::array<std::string_view, 2> kScaleModeNames = {"constantPixelSize",
                                                                    "scaleWithScreenSize"};
template <> struct FieldTraits<Canvas::RenderMode> : NamedEnumField<Canvas::RenderMode, kRenderModeNames> {};
template <> struct FieldTraits<Canvas::ScaleMode> : NamedEnumField<Canvas::ScaleMode, kScaleModeNames> {};
inline constexpr std::array<std::string_view, 2> kScreenMatchModeNames = {"matchWidthOrHeight", "expand"};
template <>
struct FieldTraits<Canvas::ScreenMatchMode> : NamedEnumField<Canvas::ScreenMatchMode, kScreenMatchModeNames> {
};

} // namespace engine
