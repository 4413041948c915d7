// One physics step of a scene the size of the gameplay scene: about 60 static colliders (the street,
// houses in rows of three under their level roots), 6 bodies (Santa walking, the cart, the sack on
// it, three crates resting), 12 trigger volumes (pick-up, cart, children, delivery areas; some with
// Santa inside), and the queries Santa's locomotion makes each step: two ground rays and two
// headroom sphere casts. Goal: at most 30 microseconds per step.

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vec3;

// Builds a street with characters, crates and trigger volumes once, then lets the benchmark step
// its physics world directly. The constructor adds the physics module first and the scenery,
// bodies and triggers after it, all through the same two helpers for objects and boxes. Santa and
// the crates are remembered because the timed loop steers the one and may wake the others. The
// timed part mixes that steering, the ground and headroom queries and one world step.
class GameplayScene {
public:
    GameplayScene() {
        engine_.log().setConsoleEnabled(false);
        engine_.scenes().createScene("Gameplay", 1);
        engine_.addModule(physics_);
        buildStreet();
        buildBodies();
        buildTriggers();
    }

    engine::PhysicsWorld& world() const { return physics_->world(); }
    Rigidbody& santa() const { return *santa_; }
    const std::vector<Rigidbody*>& crates() const { return crates_; }

private:
    SceneObject& object(const std::string& name, const Vec3& position, SceneObject* parent = nullptr) {
        SceneObject& o = engine_.scenes().createObject(name);
        // Parenting comes before the position, so setPosition has the last word on where the
        // object stands.
        if (parent) {
            o.setParent(parent, false);
        }
        o.transform().setPosition(position);
        return o;
    }
    BoxCollider& box(SceneObject& o, const Vec3& size, bool trigger = false) {
        auto& c = o.addComponent<BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        return c;
    }

    // Makes 60 colliders: 6 road segments, and for each of 6 levels 6 houses, a fence, a step and
    // an awning (6 + 6 * 9).
    void buildStreet() {
        for (int i = 0; i < 6; ++i) { // road segments laid end to end
            // Each segment is 20 long and centred 20 after the one before, so they meet without
            // gaps; segment 1 covers z 10 to 30. A centre at -0.5 with height 1 puts the surface
            // at y = 0, the level on which everything else is placed.
            box(object("Road", Vec3(0.0f, -0.5f, 20.0f * static_cast<float>(i))), Vec3(20.0f, 1.0f, 20.0f));
        }
        for (int level = 0; level < 6; ++level) {
            SceneObject& root = object("Level", Vec3(0.0f, 0.0f, 20.0f * static_cast<float>(level)));
            for (int house = 0; house < 3; ++house) {
                for (float side : {-1.0f, 1.0f}) {
                    // At x = 12 and 4 wide, a house covers 10 to 14, just beyond the road's edge
                    // at 10.
                    SceneObject& h =
                        object("House", Vec3(side * 12.0f, 3.0f, 6.0f * static_cast<float>(house)), &root);
                    box(h, Vec3(4.0f, 6.0f, 5.0f));
                }
            }
            box(object("Fence", Vec3(0.0f, 0.5f, 20.0f * static_cast<float>(level) + 8.0f), &root),
                Vec3(6.0f, 1.0f, 0.2f));
            box(object("Step", Vec3(4.0f, 0.1f, 20.0f * static_cast<float>(level) + 3.0f), &root),
                Vec3(1.0f, 0.2f, 1.0f));
            box(object("Awning", Vec3(-8.0f, 2.5f, 20.0f * static_cast<float>(level) + 2.0f), &root),
                Vec3(3.0f, 0.2f, 2.0f));
        }
    }

    Rigidbody& character(const std::string& name, const Vec3& feet, float height) {
        SceneObject& o = object(name, feet);
        auto& capsule = o.addComponent<CapsuleCollider>();
        capsule.setRadius(0.4f);
        capsule.setHeight(height);
        // Lifts the capsule by half its height so that the object's position is at the feet:
        // height 1.8 gives a centre at 0.9 and a lower end at 0. The ground and headroom queries
        // rely on this.
        capsule.setCenter(Vec3(0.0f, height / 2.0f, 0.0f));
        auto& body = o.addComponent<Rigidbody>();
        // Otherwise contacts could tip the upright capsule over.
        body.setFreezeRotation(engine::AxisFlags::all());
        return body;
    }

    void buildBodies() {
        santa_ = &character("Santa", Vec3(0.0f, 0.0f, 2.0f), 1.8f);
        Rigidbody& cart = character("Cart", Vec3(3.0f, 0.0f, 6.0f), 1.2f);
        cart.setKinematic(true);
        SceneObject& sack = object("Sack", Vec3(3.0f, 1.2f, 5.5f), &cart.object());
        box(sack, Vec3(0.6f));
        // Kinematic like the cart, so gravity does not pull the sack down from its height of 1.2.
        sack.addComponent<Rigidbody>().setKinematic(true);
        for (int i = 0; i < 3; ++i) {
            // Centres at x = -4, -2 and 0 leave a gap of 1 between the unit boxes, so the crates
            // do not touch each other. At y = 0.5 they start exactly on the road.
            SceneObject& crate = object("Crate", Vec3(-4.0f + 2.0f * static_cast<float>(i), 0.5f, 10.0f));
            box(crate, Vec3(1.0f));
            crates_.push_back(&crate.addComponent<Rigidbody>());
        }
        // The first of 12 triggers; buildTriggers adds the sack volume and two for each of 5
        // levels. As a child of the cart it belongs to the cart's object tree.
        box(object("CartVolume", Vec3(3.0f, 1.0f, 6.0f), &cart.object()), Vec3(3.0f, 2.0f, 3.0f), true);
    }

    void buildTriggers() {
        box(object("SackVolume", Vec3(0.0f, 1.0f, 3.0f)), Vec3(2.0f), true); // Santa starts inside
        for (int level = 0; level < 5; ++level) {
            const float z = 20.0f * static_cast<float>(level);
            box(object("Child", Vec3(6.0f, 1.0f, z + 12.0f)), Vec3(2.0f), true);
            box(object("DeliveryArea", Vec3(-6.0f, 1.0f, z + 14.0f)), Vec3(4.0f, 2.0f, 4.0f), true);
        }
    }

    // Must stay declared before physics_, whose initialiser uses it: members are built in the
    // order of declaration.
    engine::Engine engine_;
    std::shared_ptr<engine::PhysicsModule> physics_ = std::make_shared<engine::PhysicsModule>(engine_);
    Rigidbody* santa_ = nullptr;
    std::vector<Rigidbody*> crates_;
};

// Argument 0: the crates rest and fall asleep, as in the game. 1: they are kept awake (the worst case).
void PhysicsStep(benchmark::State& state) {
    const bool keepAwake = state.range(0) == 1;
    GameplayScene scene;
    engine::PhysicsWorld& world = scene.world();
    Rigidbody& santa = scene.santa();
    const Vec3 up(0.0f, 1.0f, 0.0f);
    // Runs before the timed loop, so the cost of the first contacts does not count.
    for (int i = 0; i < 50; ++i) {
        world.step(engine::Time::kFixedDeltaTime); // everything settles
    }
    int step = 0;
    for (auto _ : state) {
        // Santa walks back and forth through the pick-up volume.
        const float along = (step++ / 100) % 2 == 0 ? 1.5f : -1.5f;
        // Steps 0 to 99 walk forward and 100 to 199 back, so Santa stays near his starting place
        // however many iterations run. The vertical speed is kept, or the effect of gravity would
        // be wiped out each step.
        santa.setVelocity(Vec3(0.0f, santa.velocity().y, along));
        if (keepAwake) {
            // Repeated before each step because a resting body may fall asleep again after any of
            // them.
            for (Rigidbody* crate : scene.crates()) {
                crate->wakeUp();
            }
        }
        const Vec3 feet = santa.transform().position();
        // The ray starts 0.1 above the feet and ends at them. The sphere matches HeadroomBlocked
        // for Santa: half of radius 0.4 is 0.2, and height 1.8 less 0.2 is 1.6. Triggers are
        // ignored so that the volume he walks through does not count as a ceiling.
        for (int check = 0; check < 2; ++check) {
            benchmark::DoNotOptimize(world.raycast(feet + Vec3(0.0f, 0.1f, 0.0f), -up, 0.1f));
            benchmark::DoNotOptimize(world.sphereCast(feet + Vec3(0.0f, 0.2f, 0.0f), 0.2f, up, 1.6f,
                                                      engine::TriggerQuery::Ignore));
        }
        // Steps the world itself rather than an engine frame, so the rest of the frame's work is
        // not measured.
        world.step(engine::Time::kFixedDeltaTime);
    }
}

BENCHMARK(PhysicsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
