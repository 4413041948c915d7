/*
 * Moves a visitor in and out of a trigger box and compares the enter and exit events, in order,
 * with an expected journal. TriggerLog components append to the one journal the fixture owns, so a
 * comparison checks who was told, how often and in what order. An entry shows up when a step runs
 * after a move, whereas disabling a collider reports the exit within that call. enterZone() gives
 * a test a visitor already inside and an empty journal.
 */
#include "PhysicsFixture.h"

#include <functional>
#include <vector>

using namespace physicstest;
using engine::Collider;
using Journal = std::vector<std::string>;

namespace {

// Writes "<object> enter|exit <other object>" for every trigger event it gets.
class TriggerLog : public engine::Component {
public:
    // The label tells apart two logs on the same object, as in "Visitor#2".
    explicit TriggerLog(Journal& journal, std::string label = "")
        : journal_(journal), label_(std::move(label)) {}

protected:
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }

private:
    void note(const char* what, Collider& other) {
        journal_.push_back(object().name() + label_ + " " + what + " " + other.object().name());
    }
    Journal& journal_;
    std::string label_;
};

class TriggerTest : public PhysicsTest {
protected:
    TriggerTest() {
        zone.object().addComponent<TriggerLog>(journal);
        visitor.object().addComponent<TriggerLog>(journal);
        // Kinematic and weightless, the visitor stays where moveVisitorTo() puts it, so entering
        // and leaving depend on the test alone.
        visitor.setKinematic(true);
        visitor.setUseGravity(false);
    }

    void moveVisitorTo(const Vec3& p) { visitor.transform().setPosition(p); }
    void enterZone() {
        moveVisitorTo(Vec3(0.0f));
        steps(1);
        // The entry events are dropped here, so the test sees just what follows them.
        journal.clear();
    }

    static constexpr Vec3 kFarAway{10.0f, 0.0f, 0.0f};
    Journal journal;
    BoxCollider& zone = box("Zone", Vec3(0.0f), Vec3(2.0f), true);
    Rigidbody& visitor = character("Visitor", kFarAway);
};

TEST_F(TriggerTest, EntryAndExitReachEveryComponentOfBothObjectsOncePerVisit) {
    visitor.object().addComponent<TriggerLog>(journal, "#2");
    steps(2);
    EXPECT_TRUE(journal.empty());
    moveVisitorTo(Vec3(0.0f));
    steps(5);
    // The trigger's object is told first, then the visitor's components in the order they were
    // added. Five steps inside still give one entry.
    EXPECT_EQ(journal, (Journal{"Zone enter Visitor", "Visitor enter Zone", "Visitor#2 enter Zone"}));
    journal.clear();
    moveVisitorTo(Vec3(0.5f, 0.0f, 0.0f)); // moving about inside is no news
    steps(3);
    EXPECT_TRUE(journal.empty());
    moveVisitorTo(kFarAway);
    steps(5);
    EXPECT_EQ(journal, (Journal{"Zone exit Visitor", "Visitor exit Zone", "Visitor#2 exit Zone"}));
}

TEST_F(TriggerTest, AFallingBodyEntersAndLeavesOnItsWay) {
    visitor.setKinematic(false);
    visitor.setUseGravity(true);
    moveVisitorTo(Vec3(0.0f, 4.0f, 0.0f));
    // Two seconds of falling cover some 19.6 from a height of 4, with no floor below, which takes
    // the visitor right through the zone's span of -1 to 1.
    steps(100);
    EXPECT_EQ(journal, (Journal{"Zone enter Visitor", "Visitor enter Zone", "Zone exit Visitor",
                                "Visitor exit Zone"}));
}

TEST_F(TriggerTest, StaticCollidersDoNotTriggerEachOther) {
    // The crate spans x = -0.5 to 0.5 and the other zone 0 to 1, so both overlap the fixture's
    // zone and each other, yet none of them has a body.
    box("Crate", Vec3(0.0f), Vec3(1.0f)).object().addComponent<TriggerLog>(journal);
    box("OtherZone", Vec3(0.5f, 0.0f, 0.0f), Vec3(1.0f), true);
    steps(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerTest, AThingThatMovesAsOneDoesNotTriggerItself) {
    // The cart's own trigger volume, a child of the cart, around the cart's own capsule.
    SceneObject& cartVolume = object("CartVolume", Vec3(0.0f), &visitor.object());
    cartVolume.addComponent<BoxCollider>().setTrigger(true);
    cartVolume.addComponent<TriggerLog>(journal);
    moveVisitorTo(Vec3(0.0f, 0.0f, 6.0f));
    steps(3);
    EXPECT_TRUE(journal.empty());
}

// One way of ending a visit: the act that ends it and the full journal expected afterwards.
struct Departure {
    const char* name;
    std::function<void(Rigidbody& visitor, BoxCollider& zone)> act;
    Journal expected;
};

class TriggerDepartureTest : public TriggerTest, public ::testing::WithParamInterface<Departure> {};

TEST_P(TriggerDepartureTest, EndsTheVisitWithOneExit) {
    enterZone();
    GetParam().act(visitor, zone);
    steps(3);
    EXPECT_EQ(journal, GetParam().expected);
}

Collider& capsuleOf(Rigidbody& body) {
    return *body.object().getComponent<CapsuleCollider>();
}

// What decides the expected journal is whether the visitor's object stays active: with just a
// collider gone or changed its log still hears the exit, while an object switched off or removed
// leaves the zone as the sole listener.
INSTANTIATE_TEST_SUITE_P(
    LeavingTheWorld, TriggerDepartureTest,
    ::testing::Values(Departure{"ColliderDisabled",
                                [](Rigidbody& v, BoxCollider&) { capsuleOf(v).setEnabled(false); },
                                {"Zone exit Visitor", "Visitor exit Zone"}},
                      // The switched-off object's own components hear nothing more.
                      Departure{"ObjectSwitchedOff",
                                [](Rigidbody& v, BoxCollider&) { v.object().setActive(false); },
                                {"Zone exit Visitor"}},
                      Departure{"ObjectRemoved",
                                [](Rigidbody& v, BoxCollider&) { v.object().destroy(); },
                                {"Zone exit Visitor"}},
                      Departure{"ColliderRemoved",
                                [](Rigidbody& v, BoxCollider&) { capsuleOf(v).destroy(); },
                                {"Zone exit Visitor", "Visitor exit Zone"}},
                      Departure{"TriggerDisabled",
                                [](Rigidbody&, BoxCollider& z) { z.setEnabled(false); },
                                {"Zone exit Visitor", "Visitor exit Zone"}},
                      Departure{"TriggerTurnedSolid",
                                [](Rigidbody&, BoxCollider& z) { z.setTrigger(false); },
                                {"Zone exit Visitor", "Visitor exit Zone"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, LeavingAtOnceReportsTheExitInsideTheCall) {
    enterZone();
    // No step follows, so the exits must be written before setEnabled returns.
    capsuleOf(visitor).setEnabled(false);
    EXPECT_EQ(journal, (Journal{"Zone exit Visitor", "Visitor exit Zone"}));
}

TEST_F(TriggerTest, AColliderThatNeverOverlappedLeavesSilently) {
    steps(2);
    capsuleOf(visitor).setEnabled(false);
    visitor.object().destroy();
    steps(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerTest, ComingBackEntersAgain) {
    enterZone();
    capsuleOf(visitor).setEnabled(false);
    steps(1);
    // The visitor has not moved: enabling the collider where it already overlaps counts as a fresh
    // entry at the next step.
    capsuleOf(visitor).setEnabled(true);
    steps(1);
    EXPECT_EQ(journal, (Journal{"Zone exit Visitor", "Visitor exit Zone", "Zone enter Visitor",
                                "Visitor enter Zone"}));
}

// Switches the visitor off as soon as it enters, as an action that hides what it touched would.
class SwitchOffOnEnter : public engine::Component {
protected:
    void onTriggerEnter(Collider& other) override { other.object().setActive(false); }
};

TEST_F(TriggerTest, AHandlerThatRemovesTheOtherSideGetsAConsistentStory) {
    // Added after the zone's TriggerLog, so the log writes the entry before this handler causes
    // the exit.
    zone.object().addComponent<SwitchOffOnEnter>();
    moveVisitorTo(Vec3(0.0f));
    steps(3);
    // The zone hears the entry and then the exit its own handler caused; the visitor's later
    // components hear nothing once it is off.
    EXPECT_EQ(journal, (Journal{"Zone enter Visitor", "Zone exit Visitor"}));
}

} // namespace
