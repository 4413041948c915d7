/*
 * Checks how a slider limits its value, announces changes and follows a pointer. The fixture
 * builds a track, a fill area and a fill, and a listener records each announced value in changes.
 * The tests compare that record, the value and the fill's right anchor, which shows the value as a
 * fraction of the range.
 */
#include "UiFixture.h"

#include "platform/ui/Slider.h"

using namespace uitest;
using engine::Slider;

namespace {

// A slider 200 wide at the screen's centre (540..740), with a stretched fill.
class SliderTest : public UiTest {
protected:
    SliderTest() {
        engine::Canvas& root = canvas();
        engine::SceneObject& track = element("Slider", &root.object(), {200, 20});
        track.addComponent<engine::Image>();
        engine::SceneObject& area = element("FillArea", &track, {0, 0});
        rect(area).setAnchorMin({0, 0});
        rect(area).setAnchorMax({1, 1});
        fill = &rect(element("Fill", &area, {0, 0}));
        slider = &track.addComponent<Slider>();
        slider->fillRect = fill;
        slider->onValueChanged.addListener([this](float v) { changes.push_back(v); });
    }

    Slider* slider = nullptr;
    engine::RectTransform* fill = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValueIsHeldWithinItsRangeAndChangesAreAnnounced) {
    // Each step starts from the value the one before it left: -1 is held at 0, where the slider
    // already stands, so nothing is announced.
    const struct {
        float set;
        bool whole;
        float held;
        bool announced;
    } steps[] = {
        {3.3f, false, 3.3f, true},   {-5.0f, false, 0.0f, true},   {-1.0f, false, 0.0f, false},
        {15.0f, false, 10.0f, true}, {10.0f, false, 10.0f, false}, {3.6f, true, 4.0f, true},
        {4.4f, true, 4.0f, false},
    };
    slider->setMaxValue(10.0f);
    // Drops whatever the new maximum may have announced, so that the final count covers the steps
    // alone.
    changes.clear();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.set);
        slider->setWholeNumbers(s.whole);
        const std::size_t before = changes.size();
        slider->setValue(s.set);
        EXPECT_FLOAT_EQ(slider->value(), s.held);
        ASSERT_EQ(changes.size(), before + (s.announced ? 1 : 0));
        if (s.announced) {
            EXPECT_FLOAT_EQ(changes.back(), s.held);
        }
        EXPECT_FLOAT_EQ(fill->anchorMax().x, s.held / 10.0f);
    }
    slider->setValueWithoutNotify(7.0f);
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
    // The four announced steps were 3.3, 0, 10 and 4; setting 7 quietly adds none.
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(SliderTest, FollowsADragAlongItsTrack) {
    // (590 - 540) / 200 = 0.25 of the track, and the press alone sets the value.
    ui->pointerDown(1, {590, 360});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    ui->pointerMove(1, {2000, 0}); // beyond the end, and off the track
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
    ui->pointerUp(1, {2000, 0});
    // If the slider still followed the pointer, this would set it to 0 and add a third change.
    ui->pointerMove(1, {540, 360}); // no longer pressed
    frame();
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f}));

    slider->setInteractable(false);
    // On a working slider this tap would give (700 - 540) / 200 = 0.8.
    tap({700, 360});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

} // namespace
