/*
 * Pins down when a component's hooks run as objects and components are switched on and off, and
 * what lookups find meanwhile. The tests build objects in the engine's scenes, attach components
 * that write entries such as "a.create" into the fixture's journal, change flags or run frames,
 * and compare the journal with the expected order. Create and enable belong to the call that
 * switches something on, while start waits for the next frame, so the place of frames() within a
 * test matters.
 */
#include "EngineFixture.h"

using namespace enginetest;
using engine::SceneObject;

namespace {

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, SwitchingOnRunsCreateAndEnableInsideTheCallAndStartBeforeTheNextFrame) {
    SceneObject& object = engine.scenes().createObject("A");
    object.setActive(false);
    // Attached while the object is off, so that setActive(true) is what sets off create; on an
    // active object that would happen right here.
    recorder(object, "a");
    EXPECT_TRUE(journal.empty()) << "an inactive object's components are not created";

    object.setActive(true);
    EXPECT_EQ(journal, (Journal{"a.create", "a.enable"}));

    frames(1);
    EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "a.start", "a.frame", "a.late"}));
}

TEST_F(LifecycleTest, CreateRunsOnceAndEnableDisableOnEveryChange) {
    SceneObject& object = engine.scenes().createObject("A");
    // The third argument false leaves out the per-frame entries: two frames run below, yet the
    // expected journal has no step, frame or late.
    auto& r = recorder(object, "a", false);
    frames(1);
    object.setActive(false);
    object.setActive(true);
    r.setEnabled(false);
    r.setEnabled(true);
    frames(1);
    EXPECT_EQ(journal,
              (Journal{"a.create", "a.enable", "a.start", "a.disable", "a.enable", "a.disable", "a.enable"}));
}

TEST_F(LifecycleTest, ActivityFollowsTheParentChainButOwnFlagIsKept) {
    SceneObject& parent = engine.scenes().createObject("P");
    SceneObject& child = engine.scenes().createObject("C");
    child.setParent(&parent);
    recorder(child, "c", false);

    parent.setActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(journal.back(), "c.disable");

    // With the parent off this changes the child's own flag but not its effective state, so it
    // takes the child's later switch, not the parent's, to bring c.enable.
    child.setActive(false);
    parent.setActive(true);
    EXPECT_FALSE(child.activeInHierarchy()) << "its own flag still keeps it off";
    child.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(journal.back(), "c.enable");
}

TEST_F(LifecycleTest, DisabledComponentGetsCreateButNotEnableOrFrames) {
    SceneObject& object = engine.scenes().createObject("A");
    object.setActive(false);
    auto& r = recorder(object, "a");
    // Create depends on the object alone, but enable and start also need this flag, so both are
    // still missing after two frames.
    r.setEnabled(false);
    object.setActive(true);
    frames(2);
    EXPECT_EQ(journal, (Journal{"a.create"}));

    r.setEnabled(true);
    frames(1);
    // Start comes before the first step as well. A step is not tied to each frame: the first
    // test's single frame has none.
    EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "a.start", "a.step", "a.frame", "a.late"}));
}

// A component that switches its own object off while being created, as a window that closes itself
// when nothing is pending does.
class ClosesItself : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ClosesItself>&) {}
    Journal* journal = nullptr;

protected:
    void onCreate() override {
        journal->push_back("closer.create");
        // This happens while the object is being switched on, so the engine has to look at the
        // flag again before it goes on to enable or to the next component.
        object().setActive(false);
    }
    void onEnable() override { journal->push_back("closer.enable"); }
};

TEST_F(LifecycleTest, ObjectSwitchedOffByItsOwnCreateGetsNoEnableAndItsChildrenStayOff) {
    SceneObject& window = engine.scenes().createObject("Window");
    SceneObject& entry = engine.scenes().createObject("Entry");
    window.setActive(false);
    entry.setParent(&window);
    // The window must still be off here: on an active object create would run inside addComponent,
    // before the journal pointer is set. Being added ahead of "w" matters too, since "w" must then
    // not even be created.
    window.addComponent<ClosesItself>().journal = &journal;
    recorder(window, "w");
    recorder(entry, "e");

    window.setActive(true);
    frames(1);
    EXPECT_EQ(journal, (Journal{"closer.create"}));
    EXPECT_FALSE(window.activeSelf());
}

TEST_F(LifecycleTest, ComponentAddedToActiveObjectStartsAtOnce) {
    SceneObject& object = engine.scenes().createObject("A");
    frames(1);
    recorder(object, "late", false);
    EXPECT_EQ(journal, (Journal{"late.create", "late.enable"}));
    frames(1);
    EXPECT_EQ(journal.back(), "late.start");
}

TEST_F(LifecycleTest, LookUpOnObjectAndInactiveChildrenFindsDisabledComponents) {
    SceneObject& parent = engine.scenes().createObject("P");
    SceneObject& child = engine.scenes().createObject("C");
    child.setParent(&parent);
    child.setActive(false);
    auto& r = recorder(child, "c");
    r.setEnabled(false);

    EXPECT_EQ(child.getComponent<HookRecorder>(), &r);
    // The argument tells whether inactive objects are searched.
    EXPECT_EQ(parent.getComponentInChildren<HookRecorder>(false), nullptr);
    EXPECT_EQ(parent.getComponentInChildren<HookRecorder>(true), &r);
    EXPECT_EQ(engine.scenes().findFirst<HookRecorder>(), nullptr) << "inactive objects are skipped";
    EXPECT_EQ(engine.scenes().findFirst<HookRecorder>(true), &r);
}

TEST_F(LifecycleTest, FindFirstReturnsTheFirstActiveInHierarchyOrder) {
    SceneObject& first = engine.scenes().createObject("First");
    SceneObject& second = engine.scenes().createObject("Second");
    SceneObject& nested = engine.scenes().createObject("Nested");
    nested.setParent(&first);
    // Nested is created last and sits a level deeper, yet it wins over Second: the search goes
    // through First and its children before the next root.
    auto& inFirst = recorder(nested, "nested");
    recorder(second, "second");
    EXPECT_EQ(engine.scenes().findFirst<HookRecorder>(), &inFirst);
    first.setActive(false);
    EXPECT_EQ(engine.scenes().findFirst<HookRecorder>()->label, "second");
}

} // namespace
