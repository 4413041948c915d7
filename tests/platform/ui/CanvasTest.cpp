/*
 * Checks the scale a canvas derives from the screen's size, and that taps find its buttons both
 * when it lies over the screen and when it stands before a camera. The first test runs one canvas
 * through a table of screen sizes and scale settings and compares the scale, the canvas's size in
 * units and the pixels covered. The second switches one canvas between the two render modes and
 * repeats the same taps.
 */
#include "UiFixture.h"

#include "platform/engine/Camera.h"

#include <cmath>

using namespace uitest;
using engine::Canvas;

namespace {

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, ScalesItsLayoutToTheScreen) {
    const struct {
        const char* name;
        Canvas::ScaleMode mode;
        float match;
        int width, height;
        // Screen pixels per canvas unit. With the 800x600 reference, a 1600x300 screen is 2 times
        // as wide and 0.5 times as high; an even blend gives 1, the geometric mean, where a plain
        // average would give 1.25. Expand takes the smaller ratio, 0.5.
        float pixelsPerUnit;
        Canvas::ScreenMatchMode matchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
        // Left at zero, an upright screen is still measured against 800x600: 400x1200 gives
        // min(0.5, 2) = 0.5. With {800, 2000}, a 900x1000 screen gives min(1.125, 0.5) = 0.5,
        // where the landscape reference would give 1.125.
        engine::Vec2 uprightReference{0.0f, 0.0f};
    } cases[] = {
        {"constant pixel size", Canvas::ScaleMode::ConstantPixelSize, 0.0f, 1280, 720, 2.0f},
        {"twice the reference", Canvas::ScaleMode::ScaleWithScreenSize, 0.0f, 1600, 1200, 2.0f},
        {"wide screen, match width", Canvas::ScaleMode::ScaleWithScreenSize, 0.0f, 1600, 600, 2.0f},
        {"wide screen, match height", Canvas::ScaleMode::ScaleWithScreenSize, 1.0f, 1600, 600, 1.0f},
        {"blend of 2x wide and half high", Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 1600, 300, 1.0f},
        // Expand: the whole reference fits, held by the tighter side.
        {"expand, wide strip", Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 1600, 300, 0.5f,
         Canvas::ScreenMatchMode::Expand},
        {"expand, upright", Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 400, 1200, 0.5f,
         Canvas::ScreenMatchMode::Expand},
        {"expand, twice the reference", Canvas::ScaleMode::ScaleWithScreenSize, 0.0f, 1600, 1200, 2.0f,
         Canvas::ScreenMatchMode::Expand},
        // Upright, the taller upright reference fits: held by the height on a nearly square screen,
        // by the width on a tall one; a wide screen keeps fitting the landscape reference.
        {"expand, nearly square upright",
         Canvas::ScaleMode::ScaleWithScreenSize,
         0.5f,
         900,
         1000,
         0.5f,
         Canvas::ScreenMatchMode::Expand,
         {800, 2000}},
        {"expand, tall upright",
         Canvas::ScaleMode::ScaleWithScreenSize,
         0.5f,
         400,
         1200,
         0.5f,
         Canvas::ScreenMatchMode::Expand,
         {800, 2000}},
        {"expand, wide with an upright reference",
         Canvas::ScaleMode::ScaleWithScreenSize,
         0.5f,
         1600,
         1200,
         2.0f,
         Canvas::ScreenMatchMode::Expand,
         {800, 2000}},
    };
    Canvas& root = canvas();
    // Counts in the constant pixel size case only; the match height case expects 1 although this
    // stays at 2.
    root.scaleFactor = 2.0f;
    root.referenceResolution = {800, 600};
    engine::SceneObject& full = element("Full", &root.object(), {0, 0});
    // Anchors on opposite corners with a zero size make the element as large as the canvas,
    // whatever its scale.
    rect(full).setAnchorMin({0, 0});
    rect(full).setAnchorMax({1, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one canvas, so each sets every field it depends on and nothing carries
        // over from the case before.
        root.scaleMode = c.mode;
        root.matchWidthOrHeight = c.match;
        root.screenMatchMode = c.matchMode;
        root.uprightReference = c.uprightReference;
        screen->resize(c.width, c.height);
        frame();
        EXPECT_FLOAT_EQ(root.pixelsPerUnit(screen->size()), c.pixelsPerUnit);
        // In units the canvas shrinks as the scale grows: 1600x600 pixels at 2 pixels per unit is
        // 800x300 units.
        expectNear(rect(root.object()).rect().size, screen->size() / c.pixelsPerUnit);
        // Whatever the scale, a full-screen element covers the screen's pixels.
        expectNear(rect(full).worldCorners()[0], {0, 0, 0});
        expectNear(rect(full).worldCorners()[2], {float(c.width), float(c.height), 0});
    }
}

TEST_F(CanvasTest, SwitchesBetweenOverlayAndCameraSpace) {
    engine::SceneObject& eye = engine.scenes().createObject("Eye");
    eye.transform().setPosition({0, 2, -5});
    auto& camera = eye.addComponent<engine::Camera>();
    Canvas& root = canvas();
    root.worldCamera = &camera;
    root.planeDistance = 10.0f;
    button("Middle", root.object(), {100, 100}, {0, 0});
    button("Right", root.object(), {100, 100}, {320, 0});
    // The height a camera sees at distance d is 2 * d * tan(fieldOfView / 2), with d the plane
    // distance of 10.
    const float visibleHeight = 2.0f * 10.0f * std::tan(glm::radians(camera.fieldOfView) / 2.0f);

    for (Canvas::RenderMode mode : {Canvas::RenderMode::ScreenCamera, Canvas::RenderMode::ScreenOverlay}) {
        const bool inCamera = mode == Canvas::RenderMode::ScreenCamera;
        SCOPED_TRACE(inCamera ? "camera space" : "overlay");
        root.renderMode = mode;
        clicks.clear();
        // The taps fall on Middle's centre, on Right's centre 320 pixels further along, and on a
        // spot with no button, so two clicks are expected in either mode.
        tap({640, 360});
        tap({960, 360});
        tap({1100, 600});
        EXPECT_EQ(clicks, (std::vector<std::string>{"Middle", "Right"}));
        const auto corners = rect(root.object()).worldCorners();
        // Corner 0 is the lower left, 1 the upper left, 2 the upper right and 3 the lower right.
        // In camera space their middle lies 10 units along z from the eye at (0, 2, -5), which is
        // (0, 2, 5).
        if (inCamera) {
            // Standing before the camera, exactly filling its view.
            expectNear((corners[0] + corners[2]) * 0.5f, {0, 2, 5});
            EXPECT_NEAR(corners[1].y - corners[0].y, visibleHeight, 1e-3f);
            EXPECT_NEAR(corners[3].x - corners[0].x, visibleHeight * 1280.0f / 720.0f, 1e-3f);
        } else {
            expectNear(corners[0], {0, 0, 0});
            expectNear(corners[2], {1280, 720, 0});
        }
    }
}

} // namespace
