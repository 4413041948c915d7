/*
 * Checks which button a press reaches, which pointer paths count as a click, and what reason is
 * given when a click asked for by code is refused. TwoButtons builds a canvas with two overlapping
 * buttons, and the names of clicked buttons gather in clicks, which the tests compare with what
 * they expect. Pointer events sent to ui take effect in the next frame(), while UiModule::click
 * acts at once. Cases that share a world must clear clicks and undo earlier changes.
 */
#include "UiFixture.h"

#include <functional>

using namespace uitest;

namespace {

// Two buttons on one canvas: Lower covers 540..740 x 260..460, Upper (a later sibling, so on top)
// covers 640..740 x 360..460. The point (700, 400) is over both.
struct TwoButtons : UiWorld {
    TwoButtons()
        : root(canvas()), lower(button("Lower", root.object(), {200, 200}, {0, 0})),
          upper(button("Upper", root.object(), {100, 100}, {50, 50})) {}

    // Members are initialised in this order: both buttons need root, and creating lower first is
    // what makes upper the later sibling.
    engine::Canvas& root;
    engine::Button& lower;
    engine::Button& upper;
    const Vec2 overlap{700, 400};
};

TEST(HitTest, TheTopmostShownTargetTakesThePress) {
    const struct {
        const char* name;
        // Changes the world before the tap at (700, 400); an empty clicked list means that the
        // press was swallowed or met nothing.
        std::function<void(TwoButtons&)> setUp;
        std::vector<std::string> clicked;
    } cases[] = {
        {"later sibling on top", [](TwoButtons&) {}, {"Upper"}},
        {"upper object inactive", [](TwoButtons& t) { t.upper.object().setActive(false); }, {"Lower"}},
        {"upper image disabled",
         [](TwoButtons& t) { t.upper.getComponent<engine::Image>()->setEnabled(false); },
         {"Lower"}},
        {"upper image lets pointers through",
         [](TwoButtons& t) { t.upper.getComponent<engine::Image>()->raycastTarget = false; },
         {"Lower"}},
        {"upper button disabled: its image still blocks",
         [](TwoButtons& t) { t.upper.setEnabled(false); },
         {}},
        {"upper not interactable swallows the press",
         [](TwoButtons& t) { t.upper.setInteractable(false); },
         {}},
        {"a plain image on top blocks",
         [](TwoButtons& t) {
             // Created after both buttons, so it lies on top. Its alpha of 0 makes it invisible,
             // yet it still takes the press.
             t.element("Veil", &t.root.object(), {1280, 720}).addComponent<engine::Image>().color = {0, 0, 0,
                                                                                                     0};
         },
         {}},
        {"a canvas sorted above wins",
         [](TwoButtons& t) {
             engine::Canvas& popup = t.canvas("Popup");
             popup.sortOrder = 1;
             // Centred on (700, 400) and 50 wide, so it covers the tapped point, as BackButton
             // does below; the sort order alone decides between them and Upper.
             t.button("PopupButton", popup.object(), {50, 50}, {60, 40});
         },
         {"PopupButton"}},
        {"a canvas sorted below loses",
         [](TwoButtons& t) {
             engine::Canvas& back = t.canvas("Back");
             back.sortOrder = -1;
             t.button("BackButton", back.object(), {50, 50}, {60, 40});
         },
         {"Upper"}},
        {"the whole canvas hidden", [](TwoButtons& t) { t.root.object().setActive(false); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new world, because the set-ups hide, disable or add objects and nothing
        // puts them back.
        TwoButtons t;
        c.setUp(t);
        t.tap(t.overlap);
        EXPECT_EQ(t.clicks, c.clicked);
    }
}

// Makes the world's members, such as clicks, ui and overlap, directly usable in the tests, with a
// new world for each test.
class HitTestTest : public ::testing::Test, public TwoButtons {};

TEST_F(HitTestTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    // The point (560, 280) is over Lower alone, since Upper starts at (640, 360), and (100, 100)
    // is over neither button.
    const struct {
        const char* name;
        std::vector<Vec2> path; // press, moves, release
        std::vector<std::string> clicked;
    } cases[] = {
        {"tap", {overlap, overlap}, {"Upper"}},
        {"released elsewhere", {overlap, {100, 100}}, {}},
        {"released on another button", {overlap, {560, 280}}, {}},
        {"pressed elsewhere, released on it", {{100, 100}, overlap}, {}},
        {"dragged off and back", {overlap, {100, 100}, overlap}, {"Upper"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        ui->pointerDown(0, c.path.front());
        // Sends only the points between the first and the last: none for a path of two, one for a
        // path of three.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
            ui->pointerMove(0, c.path[i]);
        }
        ui->pointerUp(0, c.path.back());
        // The whole path is handled in this one frame, so the press, moves and release must be
        // taken in the order they were sent.
        frame();
        EXPECT_EQ(clicks, c.clicked);
    }
}

TEST_F(HitTestTest, PressesAreHandledInTheFrameAfterTheyHappen) {
    ui->pointerDown(0, overlap);
    EXPECT_FALSE(upper.pressed());
    frame();
    EXPECT_TRUE(upper.pressed());
    ui->pointerUp(0, overlap);
    EXPECT_TRUE(clicks.empty());
    frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Upper"});
}

TEST_F(HitTestTest, ClickFromQaIsRefusedWithTheReason) {
    engine::SceneObject& label = element("Label", &root.object(), {10, 10});
    const struct {
        const char* name;
        std::function<const engine::SceneObject*(TwoButtons&)> target;
        std::string refusal; // empty: clicked
    } cases[] = {
        {"missing object", [](TwoButtons&) { return nullptr; }, "there is no such object"},
        {"inactive object",
         [](TwoButtons& t) {
             t.upper.object().setActive(false);
             return &t.upper.object();
         },
         "\"Canvas/Upper\" is not active"},
        {"no button", [&](TwoButtons&) { return &label; }, "\"Canvas/Label\" has no Button"},
        {"button disabled",
         [](TwoButtons& t) {
             t.upper.setEnabled(false);
             return &t.upper.object();
         },
         "the Button on \"Canvas/Upper\" is disabled"},
        {"not interactable",
         [](TwoButtons& t) {
             t.upper.setInteractable(false);
             return &t.upper.object();
         },
         "the Button on \"Canvas/Upper\" is not interactable"},
        {"clicked", [](TwoButtons& t) { return &t.upper.object(); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        // The cases share one Upper and leave it changed. Without this reset the last case, which
        // expects a click, would find it inactive, disabled and not interactable.
        upper.object().setActive(true);
        upper.setEnabled(true);
        upper.setInteractable(true);
        // Gives no value when the click went through, which value_or turns into the table's empty
        // string. No frame() is needed before clicks is read.
        const auto refusal = engine::UiModule::click(c.target(*this));
        EXPECT_EQ(refusal.value_or(""), c.refusal);
        EXPECT_EQ(clicks.size(), c.refusal.empty() ? 1u : 0u);
    }
    // Code that clicks goes through the same rule.
    clicks.clear();
    // The last case left Upper active and enabled, so this setting alone causes the refusal.
    upper.setInteractable(false);
    EXPECT_FALSE(upper.click());
    EXPECT_TRUE(clicks.empty());
}

} // namespace
