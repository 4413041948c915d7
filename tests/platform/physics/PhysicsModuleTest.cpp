#include "PhysicsFixture.h"

#include <vector>

using namespace physicstest;

namespace {

// Moves its object into the zone from onPhysicsStep, and notes each step and each entry.
class Walker : public engine::Component {
public:
    explicit Walker(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    void onPhysicsStep() override {
        journal_.push_back("step");
        transform().setPosition(transform().position() + Vec3(1.0f, 0.0f, 0.0f));
    }
    void onTriggerEnter(engine::Collider&) override { journal_.push_back("enter"); }

private:
    std::vector<std::string>& journal_;
};

class PhysicsModuleTest : public PhysicsTest {};

TEST_F(PhysicsModuleTest, StepsTheWorldAfterOnPhysicsStepAndReportsTriggersAfterTheStep) {
    std::vector<std::string> journal;
    box("Zone", Vec3(2.0f, 0.0f, 0.0f), Vec3(1.0f), true);
    Rigidbody& walker = character("Walker", Vec3(-1.0f, 0.0f, 0.0f));
    walker.setKinematic(true);
    walker.object().addComponent<Walker>(journal);
    engine.frame(kStep); // onStart, and a first step to x = 0
    journal.clear();
    engine.frame(3.0f * kStep);
    // The second step moved it in; the world step that follows it reports the entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"step", "step", "enter", "step"}));
}

TEST_F(PhysicsModuleTest, RunsOneWorldStepPerFixedStepOfGameTime) {
    SceneObject& o = object("Falling", Vec3(0.0f));
    o.addComponent<BoxCollider>();
    Rigidbody& body = o.addComponent<Rigidbody>();
    engine.frame(0.05f); // owes two steps and a bit
    EXPECT_NEAR(body.velocity().y, -9.81f * 2.0f * kStep, 1e-4f);
    engine.time().setTimeScale(0.0f);
    engine.frame(0.05f);
    EXPECT_NEAR(body.velocity().y, -9.81f * 2.0f * kStep, 1e-4f);
}

} // namespace
