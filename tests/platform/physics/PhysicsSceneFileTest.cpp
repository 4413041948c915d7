/*
 * Loads physics components from scene files and checks the values they end up with, the JSON they
 * are dumped to and the messages for values out of range. Each test writes its scene text to a
 * temporary folder and loads it through the engine's build list, so reading takes the same route
 * as a scene change. The last tests leave the file aside: setters called from code must refuse bad
 * values too, and a collider in an engine without the physics module must log an error.
 */
#include "PhysicsFixture.h"
#include "tests/platform/engine/TempDir.h"

using namespace physicstest;
using engine::Rigidbody2D;

namespace {

class PhysicsSceneFileTest : public PhysicsTest {
protected:
    // The build list is replaced by this single entry, hence index 0. The text must contain an
    // object named "Santa", because the result of the search is dereferenced unchecked. A bad
    // value throws out of loadNow() before the search is reached.
    SceneObject& load(const std::string& text) {
        engine.scenes().setBuildList({{"Physics", dir.write("physics.json", text)}});
        engine.scenes().loadNow(0);
        return *engine.scenes().findObject("Santa");
    }
    enginetest::TempDir dir;
};

// One object carries all four components, so each is fetched by its type. The freeze flags are
// mixed, true, false, true, so that swapped or merged axes would show.
TEST_F(PhysicsSceneFileTest, ReadsEveryFieldAndWritesThemBack) {
    SceneObject& santa = load(R"({"scene": "Physics", "objects": [
        {"name": "Santa", "components": [
            {"type": "Rigidbody", "mass": 70, "drag": 0.5, "angularDrag": 1, "useGravity": false,
             "isKinematic": true, "freezeRotation": [true, false, true]},
            {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "direction": "z"},
            {"type": "BoxCollider", "size": [4, 2, 4], "isTrigger": true},
            {"type": "Rigidbody2D", "mass": 3, "inertia": 2, "angularDrag": 0.2, "gravityScale": 0,
             "freezePosition": true, "angularVelocity": 45}]}]})");
    auto& body = *santa.getComponent<Rigidbody>();
    EXPECT_EQ(body.mass(), 70.0f);
    EXPECT_EQ(body.drag(), 0.5f);
    EXPECT_EQ(body.angularDrag(), 1.0f);
    EXPECT_FALSE(body.useGravity());
    EXPECT_TRUE(body.isKinematic());
    EXPECT_EQ(body.freezeRotation(), (engine::AxisFlags{true, false, true}));
    auto& capsule = *santa.getComponent<CapsuleCollider>();
    EXPECT_EQ(capsule.radius(), 0.3f);
    EXPECT_EQ(capsule.height(), 1.8f);
    EXPECT_EQ(capsule.center(), Vec3(0.0f, 0.9f, 0.0f));
    EXPECT_EQ(capsule.direction(), engine::Axis::Z);
    auto& zone = *santa.getComponent<BoxCollider>();
    EXPECT_EQ(zone.size(), Vec3(4.0f, 2.0f, 4.0f));
    EXPECT_TRUE(zone.isTrigger());
    auto& wheel = *santa.getComponent<Rigidbody2D>();
    EXPECT_EQ(wheel.inertia(), 2.0f);
    EXPECT_TRUE(wheel.freezePosition());
    // Compared with a few units of rounding allowed, unlike the exact checks above.
    EXPECT_FLOAT_EQ(wheel.angularVelocity(), 45.0f);

    // The dump goes through the component's own type description. Axis flags come back as a list
    // of three and the direction as its letter, both forms that the reader accepts.
    const engine::Json dumped = body.typeInfo()->dump(body);
    EXPECT_EQ(dumped["freezeRotation"], engine::Json::parse("[true, false, true]"));
    EXPECT_EQ(capsule.typeInfo()->dump(capsule)["direction"], "z");
}

// The short form: a single true stands for a list of three.
TEST_F(PhysicsSceneFileTest, OneFlagFreezesEveryAxis) {
    SceneObject& santa = load(R"({"scene": "Physics", "objects": [
        {"name": "Santa", "components": [{"type": "Rigidbody", "freezeRotation": true}]}]})");
    EXPECT_EQ(santa.getComponent<Rigidbody>()->freezeRotation(), engine::AxisFlags::all());
}

// One component with a single wrong field. `field` completes the expected JSON pointer, and
// `problem` is the wording that must appear in the message.
struct BadValue {
    const char* component; // one component's JSON
    const char* field;
    const char* problem;
};

class PhysicsSceneFileErrorTest : public PhysicsSceneFileTest,
                                  public ::testing::WithParamInterface<BadValue> {};

// The component is the first of the first object, so with "mass" the message must contain
// /objects/0/components/0/mass. The file is matched by its name alone, since its folder is
// temporary.
TEST_P(PhysicsSceneFileErrorTest, NamesFilePlaceAndProblem) {
    const std::string text =
        std::string(R"({"scene": "Physics", "objects": [{"name": "Santa", "components": [)") +
        GetParam().component + "]}]}";
    try {
        load(text);
        FAIL() << "loaded a bad value";
    } catch (const engine::SceneFileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("physics.json"), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("/objects/0/components/0/") + GetParam().field), std::string::npos)
            << message;
        EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
    }
}

// Zero is the telling value for mass and inertia, which must be above it, while drag, radius and
// size are refused only below zero. For a vector one bad part is enough, and the message shows the
// whole value: [1,-2,1]. The freezeRotation cases separate a list of the wrong length from one
// holding something other than a flag.
INSTANTIATE_TEST_SUITE_P(
    Values, PhysicsSceneFileErrorTest,
    ::testing::Values(
        BadValue{R"({"type": "Rigidbody", "mass": 0})", "mass", "expected above 0, got 0"},
        BadValue{R"({"type": "Rigidbody", "drag": -1})", "drag", "expected 0 or more, got -1"},
        BadValue{R"({"type": "Rigidbody", "freezeRotation": [true]})", "freezeRotation",
                 "expected true, false or a list of three of them, got a list of 1"},
        BadValue{R"({"type": "Rigidbody", "freezeRotation": [true, 1, false]})", "freezeRotation",
                 "expected true or false for each axis, got the number 1"},
        BadValue{R"({"type": "CapsuleCollider", "radius": -0.5})", "radius", "expected 0 or more, got -0.5"},
        BadValue{R"({"type": "CapsuleCollider", "direction": "w"})", "direction",
                 "expected an axis \"x\", \"y\" or \"z\", got the text \"w\""},
        BadValue{R"({"type": "BoxCollider", "size": [1, -2, 1]})", "size",
                 "expected 0 or more, got [1,-2,1]"},
        BadValue{R"({"type": "Rigidbody2D", "inertia": 0})", "inertia", "expected above 0, got 0"}));

TEST_F(PhysicsSceneFileTest, CodeGivingABadValueIsToldWhich) {
    SceneObject& santa = load(R"({"scene": "Physics", "objects": [
        {"name": "Santa", "components": [{"type": "Rigidbody"}, {"type": "CapsuleCollider"}]}]})");
    EXPECT_THROW(santa.getComponent<Rigidbody>()->setMass(-1.0f), std::invalid_argument);
    EXPECT_THROW(santa.getComponent<CapsuleCollider>()->setHeight(-1.0f), std::invalid_argument);
    // The refused -1 left no trace: the mass is still the 1 it has when the file gives none.
    EXPECT_EQ(santa.getComponent<Rigidbody>()->mass(), 1.0f);
}

// Uses an engine of its own, because the fixture's already has the physics module. The error is
// expected as soon as the collider is added, without running a frame, and it is logged, not
// thrown.
TEST_F(PhysicsSceneFileTest, AColliderWithoutAPhysicsWorldSaysSo) {
    engine::Engine bare;
    engine::LogRecorder log(bare.log());
    bare.log().setConsoleEnabled(false);
    bare.scenes().createScene("Bare");
    bare.scenes().createObject("Crate").addComponent<BoxCollider>();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no PhysicsWorld service; add a PhysicsModule"));
}

} // namespace
