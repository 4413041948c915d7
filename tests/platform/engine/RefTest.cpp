/*
 * Checks that a Ref reads null as soon as its target is removed, and what happens when code calls
 * through a null one. Removal has two stages: destroy() empties the references at once, while the
 * destroy hook and the disappearance from lookups are checked after a further frame.
 */
#include "EngineFixture.h"

using namespace enginetest;
using engine::Ref;
using engine::SceneObject;

namespace {

class RefTest : public EngineTest {};

TEST_F(RefTest, ReadsNullFromTheMomentOfRemovalOnward) {
    SceneObject& object = engine.scenes().createObject("Target");
    auto& r = recorder(object, "t");
    Ref<SceneObject> toObject = object;
    Ref<HookRecorder> toComponent = r;
    Ref<engine::Transform> toTransform = object.transform();

    // Removing the object also takes its component and its transform, so all three references turn
    // null before a frame has run.
    object.destroy();
    EXPECT_FALSE(toObject);
    EXPECT_FALSE(toComponent);
    EXPECT_FALSE(toTransform);
    frames(1);
    EXPECT_EQ(journal.back(), "t.destroy");
    EXPECT_EQ(engine.scenes().activeScene()->find("Target"), nullptr);
}

TEST_F(RefTest, RemovingAComponentLeavesItsObject) {
    SceneObject& object = engine.scenes().createObject("Target");
    auto& r = recorder(object, "t");
    Ref<HookRecorder> ref = r;
    r.destroy();
    EXPECT_FALSE(ref);
    frames(1);
    // Asked after a frame, unlike the reference, which is null straight after destroy().
    EXPECT_EQ(object.getComponent<HookRecorder>(), nullptr);
    EXPECT_TRUE(Ref<SceneObject>(object));
}

TEST_F(RefTest, AListEntryByIndexIsNullOutsideTheListAndOnceItsTargetIsGone) {
    SceneObject& first = engine.scenes().createObject("First");
    SceneObject& second = engine.scenes().createObject("Second");
    std::vector<Ref<SceneObject>> list{Ref<SceneObject>(first), Ref<SceneObject>(second), Ref<SceneObject>()};
    second.destroy();
    const struct {
        int index;
        SceneObject* expected;
    } cases[] = {{0, &first}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::refAt(list, c.index), c.expected) << "index " << c.index;
    }
}

// Calls through a reference nobody set, every frame.
class UsesMissingReference : public engine::Component {
public:
    static void describe(engine::TypeBuilder<UsesMissingReference>& type) {
        type.field("target", &UsesMissingReference::target);
    }
    Ref<SceneObject> target;
    int framesRun = 0;

protected:
    void onFrame() override {
        // Counted before the failing call, so framesRun shows that the hook is still entered after
        // earlier failures.
        ++framesRun;
        // The reference is null, so this call ends the hook with the error the test looks for.
        target->setActive(false);
    }
};

TEST_F(RefTest, TheSafetyNetLogsAMissingReferenceAndTheGameGoesOn) {
    SceneObject& object = engine.scenes().createObject("Careless");
    auto& careless = object.addComponent<UsesMissingReference>();
    SceneObject& other = engine.scenes().createObject("Other");
    recorder(other, "o");
    frames(3);
    EXPECT_EQ(careless.framesRun, 3);
    // One error for each of the three frames: the component is neither switched off after its
    // first failure nor reported just once.
    EXPECT_EQ(logged.count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(logged.contains("UsesMissingReference.onFrame on \"Careless\": missing reference"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o.frame"), 3) << "other components still run";
}

} // namespace
