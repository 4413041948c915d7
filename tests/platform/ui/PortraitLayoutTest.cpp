// A screen laid out anew while the device stands upright, and back as the scene gave it when it lies;
// the camera behind it shifted only while it shows upright.
#include "UiFixture.h"

#include "platform/engine/Camera.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

using namespace uitest;

namespace {

class PortraitLayoutTest : public UiSceneTest {
protected:
    // The scenes below name Camera as a component type, so it has to be registered before a test
    // calls load().
    PortraitLayoutTest() { engine::TypeRegistry::global().add<engine::Camera>(); }
};

TEST_F(PortraitLayoutTest, TargetsTakeTheirUprightPlacesWhileTheScreenIsTallerThanWideAndTheirOwnOtherwise) {
    // The lists run parallel to targets: Main/Play takes the first position, scale and size,
    // Main/Logo the second. The lens shift and field of view in the layout are the upright ones;
    // the landscape ones are those on the Camera itself.
    load(R"({"scene": "Menu", "objects": [
      {"name": "Eye", "components": [{"type": "Camera", "lensShift": [0, 0.1], "fieldOfView": 50}]},
      {"name": "Main", "rect": {"sizeDelta": [1280, 720]},
       "components": [{"type": "PortraitLayout", "targets": ["Main/Play", "Main/Logo"],
                       "positions": [[-250, -360], [0, -330]], "scales": [1.6, 2.3],
                       "sizes": [[260, 88], [400, 300]], "camera": "Eye", "lensShift": [0.4, 0], "fieldOfView": 80}],
       "children": [{"name": "Play", "rect": {"anchoredPosition": [0, 120], "sizeDelta": [260, 88]}},
                    {"name": "Logo", "rect": {"anchoredPosition": [0, -110], "sizeDelta": [512, 160]}}]}]})");
    // The cast to a reference throws std::bad_cast if the object has no RectTransform, which ends
    // the test before any value is compared.
    auto& playButton = dynamic_cast<engine::RectTransform&>(find("Main/Play").transform());
    auto& logo = dynamic_cast<engine::RectTransform&>(find("Main/Logo").transform());
    const auto& eye = *find("Eye").getComponent<engine::Camera>();
    struct Shape {
        int width, height;
        engine::Vec2 playButton;
        float playScale;
        engine::Vec2 logo;
        engine::Vec2 logoSize;
        engine::Vec2 lens;
        float fieldOfView;
    };
    const engine::Vec2 wideLogo(512, 160);
    const engine::Vec2 uprightLogo(400, 300);
    // Upright follows wide and wide follows upright, so both the change and the way back are
    // tested. The square 900x900 counts as landscape: only a screen strictly taller than wide is
    // upright. The list ends upright so that hiding the screen afterwards has something to undo.
    for (const Shape& shape : {Shape{1280, 720, {0, 120}, 1.0f, {0, -110}, wideLogo, {0, 0.1f}, 50},
                               Shape{720, 1280, {-250, -360}, 1.6f, {0, -330}, uprightLogo, {0.4f, 0}, 80},
                               Shape{1280, 400, {0, 120}, 1.0f, {0, -110}, wideLogo, {0, 0.1f}, 50},
                               Shape{900, 900, {0, 120}, 1.0f, {0, -110}, wideLogo, {0, 0.1f}, 50},
                               Shape{720, 1280, {-250, -360}, 1.6f, {0, -330}, uprightLogo, {0.4f, 0}, 80}}) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        screen->resize(shape.width, shape.height);
        frame();
        EXPECT_EQ(playButton.anchoredPosition(), shape.playButton);
        // One number scales all three axes alike, so 1.6 becomes (1.6, 1.6, 1.6).
        EXPECT_EQ(playButton.localScale(), engine::Vec3(shape.playScale));
        EXPECT_EQ(playButton.sizeDelta(), engine::Vec2(260, 88)) << "the scale grows it, its size stays";
        EXPECT_EQ(logo.anchoredPosition(), shape.logo);
        EXPECT_EQ(logo.sizeDelta(), shape.logoSize);
        EXPECT_EQ(eye.lensShift, shape.lens);
        EXPECT_EQ(eye.fieldOfView, shape.fieldOfView);
    }
    // No frame runs before the checks, so hiding must itself give the camera back, here from a
    // lens of (0.4, 0) and a view of 80.
    find("Main").setActive(false);
    EXPECT_EQ(eye.lensShift, engine::Vec2(0, 0.1f))
        << "other screens see through the camera as the scene set it";
    EXPECT_EQ(eye.fieldOfView, 50);
}

TEST_F(PortraitLayoutTest, WithoutSizesOrAFieldOfViewTargetsAndTheCameraKeepTheirOwn) {
    // Resized before the scene loads, so the layout is upright from its first frame and never
    // passes through landscape.
    screen->resize(720, 1280);
    load(R"({"scene": "Menu", "objects": [
      {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 50}]},
      {"name": "Main", "rect": {"sizeDelta": [720, 1280]},
       "components": [{"type": "PortraitLayout", "targets": ["Main/Window"], "positions": [[0, 40]],
                       "scales": [1.2], "camera": "Eye", "lensShift": [0, -0.2]}],
       "children": [{"name": "Window", "rect": {"sizeDelta": [1160, 560]}}]}]})");
    frame();
    const auto& window = dynamic_cast<engine::RectTransform&>(find("Main/Window").transform());
    EXPECT_EQ(window.anchoredPosition(), engine::Vec2(0, 40));
    // With no sizes given, the window keeps the 1160x560 of its own rect while its position still
    // changes.
    EXPECT_EQ(window.sizeDelta(), engine::Vec2(1160, 560));
    const auto& eye = *find("Eye").getComponent<engine::Camera>();
    EXPECT_EQ(eye.lensShift, engine::Vec2(0, -0.2f));
    EXPECT_EQ(eye.fieldOfView, 50);
}

// A camera framed for 16:9 keeps the width it shows on narrower landscape screens (its vertical view
// widens), keeps its own lens on wider ones, takes its upright lens when upright, and has its own
// back when the screen hides.
TEST_F(PortraitLayoutTest, ANarrowerLandscapeScreenWidensTheViewToKeepTheWideFramesWidth) {
    // This layout has no targets and acts on the camera alone. Its wideAspect is 16:9 as a number.
    load(R"({"scene": "Menu", "objects": [
      {"name": "Eye", "components": [{"type": "Camera", "lensShift": [0, -0.3], "fieldOfView": 40}]},
      {"name": "Main", "rect": {"sizeDelta": [1280, 720]},
       "components": [{"type": "PortraitLayout", "camera": "Eye", "lensShift": [0.1, -0.2], "fieldOfView": 80,
                       "wideAspect": 1.7777778}]}]})");
    const auto& eye = *find("Eye").getComponent<engine::Camera>();
    // Half the width seen at distance 1: the tangent of half the vertical angle times the screen's
    // aspect. It reads the camera anew on each call.
    const auto halfWidth = [&](int width, int height) {
        return std::tan(glm::radians(eye.fieldOfView) * 0.5f) * static_cast<float>(width) /
               static_cast<float>(height);
    };
    // tan(20 degrees) * 16 / 9 is about 0.647. To show as much at 1024x768, an aspect of 1.333,
    // the tangent must be about 0.485, a view of about 51.8 degrees; the square screen needs about
    // 65.8.
    const float wideHalfWidth = std::tan(glm::radians(40.0f) * 0.5f) * 1280.0f / 720.0f;
    struct Shape {
        int width, height;
        float fieldOfView; // 0: the one that keeps the 16:9 width
        engine::Vec2 lens;
    };
    // 1680x720 is wider than 16:9 and keeps 40. 1024x768 comes again straight after the upright
    // screen, to show that the widening starts from the camera's own 40 and not from the upright
    // 80.
    for (const Shape& shape :
         {Shape{1280, 720, 40, {0, -0.3f}}, Shape{900, 700, 0, {0, -0.3f}}, Shape{1024, 768, 0, {0, -0.3f}},
          Shape{900, 900, 0, {0, -0.3f}}, Shape{1680, 720, 40, {0, -0.3f}},
          Shape{720, 1280, 80, {0.1f, -0.2f}}, Shape{1024, 768, 0, {0, -0.3f}}}) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        screen->resize(shape.width, shape.height);
        frame();
        if (shape.fieldOfView > 0.0f) {
            EXPECT_FLOAT_EQ(eye.fieldOfView, shape.fieldOfView);
        } else {
            EXPECT_GT(eye.fieldOfView, 40.0f);
            EXPECT_NEAR(halfWidth(shape.width, shape.height), wideHalfWidth, 1e-4f);
        }
        EXPECT_EQ(eye.lensShift, shape.lens);
    }
    // The last shape left the view widened, so getting exactly 40 back shows that the camera's own
    // value was kept and not overwritten.
    find("Main").setActive(false);
    EXPECT_EQ(eye.fieldOfView, 40);
    EXPECT_EQ(eye.lensShift, engine::Vec2(0, -0.3f));
}

} // namespace
