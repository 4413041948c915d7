/*
 * Checks how anchors, pivots and offsets turn into world positions, and how world positions turn
 * back into offsets. The canvas here has one unit per pixel with its origin at the lower left, so
 * the expected numbers can be read as pixels. Screen size, rotation and position are changed in
 * turn, and the resulting corners or centres are compared.
 */
#include "UiFixture.h"

#include <cmath>

using namespace uitest;

namespace {

// Low is a rectangle's lower-left corner and High its upper-right, to be compared with
// worldCorners() 0 and 2.
struct ScreenCase {
    int width;
    int height;
    Vec3 badgeLow, badgeHigh; // pinned to the upper-right corner
    Vec3 barLow, barHigh;     // stretched along the bottom half
    Vec3 iconLow;             // inside the badge, at its left middle
};

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, WorldRectanglesFollowTheScreenSize) {
    engine::Canvas& root = canvas();
    // At 1280x720 the pivot sits at (1280 - 10, 720 - 20) = (1270, 700), and the size of 200x100
    // puts the lower-left corner at (1070, 600).
    engine::SceneObject& badge = element("Badge", &root.object(), {200, 100}, {-10, -20});
    rect(badge).setAnchorMin({1, 1});
    rect(badge).setAnchorMax({1, 1});
    rect(badge).setPivot({1, 1});
    // Between spread anchors the size is added to the anchored span: 1280 - 20 leaves a width of
    // 1260, from 10 to 1270.
    engine::SceneObject& bar = element("Bar", &root.object(), {-20, 0});
    rect(bar).setAnchorMin({0, 0});
    rect(bar).setAnchorMax({1, 0.5f});
    // The badge's left middle is (1070, 650); 5 further right and half of 20 down gives (1075,
    // 640).
    engine::SceneObject& icon = element("Icon", &badge, {20, 20}, {5, 0});
    rect(icon).setAnchorMin({0, 0.5f});
    rect(icon).setAnchorMax({0, 0.5f});
    rect(icon).setPivot({0, 0.5f});

    const ScreenCase cases[] = {
        {1280, 720, {1070, 600, 0}, {1270, 700, 0}, {10, 0, 0}, {1270, 360, 0}, {1075, 640, 0}},
        {800, 600, {590, 480, 0}, {790, 580, 0}, {10, 0, 0}, {790, 300, 0}, {595, 520, 0}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        screen->resize(c.width, c.height);
        frame();
        expectNear(rect(badge).worldCorners()[0], c.badgeLow);
        expectNear(rect(badge).worldCorners()[2], c.badgeHigh);
        expectNear(rect(bar).worldCorners()[0], c.barLow);
        expectNear(rect(bar).worldCorners()[2], c.barHigh);
        EXPECT_FLOAT_EQ(rect(bar).rect().width(), c.barHigh.x - c.barLow.x);
        expectNear(rect(icon).worldCorners()[0], c.iconLow);
        // The layout is kept, not rewritten: the authored values read back unchanged.
        expectNear(rect(badge).anchoredPosition(), {-10, -20});
        expectNear(rect(icon).anchoredPosition(), {5, 0});
    }
}

TEST_F(RectTransformTest, ALabelOnATurningWheelFollowsItsRotation) {
    engine::Canvas& root = canvas();
    engine::SceneObject& wheel = element("Wheel", &root.object(), {300, 300}, {100, 0});
    engine::SceneObject& label = element("Label", &wheel, {40, 20}, {0, 100});
    // The screen's centre (640, 360) moved by the wheel's offset of 100. The label starts 100
    // above it and turns anticlockwise, so at 90 degrees it is at (640, 360).
    const Vec3 hub(740, 360, 0);

    for (float degrees : {0.0f, 90.0f, 180.0f, 270.0f, 30.0f}) {
        SCOPED_TRACE(degrees);
        wheel.transform().setLocalRotation(engine::math::angleAxis(degrees, engine::math::kForward));
        const float radians = glm::radians(degrees);
        expectNear(label.transform().position(),
                   hub + Vec3(-100 * std::sin(radians), 100 * std::cos(radians), 0));
        // Its rectangle turns with it, so pointers find it where it is drawn.
        const Vec3 centre = (rect(label).worldCorners()[0] + rect(label).worldCorners()[2]) * 0.5f;
        expectNear(centre, label.transform().position());
    }
}

TEST_F(RectTransformTest, MovingByWorldPositionMovesTheAnchoredPosition) {
    engine::Canvas& root = canvas();
    engine::SceneObject& coin = element("Coin", &root.object(), {32, 32}, {0, 0});
    // The offset is measured from the centre (640, 360), so (700, 400) reads back as (60, 40);
    // setting -40 below goes the other way, to x = 600.
    coin.transform().setPosition({700, 400, 0});
    expectNear(rect(coin).anchoredPosition(), {60, 40});
    rect(coin).setAnchoredPosition({-40, 0});
    expectNear(coin.transform().position(), {600, 360, 0});
}

} // namespace
