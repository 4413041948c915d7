/*
 * Checks that a broken animator controller stops loading with a SceneFileError that says where the
 * fault is and what it is. The first half hands JSON texts, built by macros, straight to
 * ControllerFileReader. The second writes a scene and a controller to a folder and loads them
 * through SceneLoader, so the message must lead from the scene's field to the controller's own
 * fault. Both tables of broken input work alike: a struct holds the case, the test body expects
 * the throw, and a lambda turns the label into a test name. One further test covers a sound
 * controller shared by two animators.
 */
#include "AnimationFixture.h"

#include "platform/engine/Errors.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"

using namespace animationtest;

namespace {

// One row of the table: the text must fail to read, and the error must hold the message.
struct BrokenController {
    // Becomes the test's name once spaces and punctuation are gone, so two labels must still
    // differ in their letters and digits.
    const char* what;
    // Must be well-formed JSON, since a parse error would come before the reader sees it; the
    // fault lies in the content.
    const char* text;
    // May be just the start of the problem, because the test searches for it and ignores what
    // comes after.
    const char* message; // must follow the file's name in the error
};

class ControllerFileErrorTest : public ::testing::TestWithParam<BrokenController> {};

// An exception of another type is not caught here, so googletest reports it as a failure of the
// case.
TEST_P(ControllerFileErrorTest, StopsTheReadNamingFilePlaceAndProblem) {
    try {
        engine::ControllerFileReader("walker.json").read(engine::Json::parse(GetParam().text), "walker.json");
        // Reached only if the read succeeds. FAIL records the failure and returns from the test,
        // so a reader that accepts the text cannot pass.
        FAIL() << "read a broken controller";
    } catch (const engine::SceneFileError& e) {
        // The file's name, a colon and the place are searched as one string, so nothing may stand
        // between them. For the text "[]" that is "walker.json: /: expected a controller", where
        // "/" is the root of the document.
        EXPECT_NE(std::string(e.what()).find(std::string("walker.json: ") + GetParam().message),
                  std::string::npos)
            << e.what();
    }
}

// Builds a controller of one layer "L" by joining adjacent string literals, so both arguments must
// be literals, not variables. The text ends after the list of layers with the outer object still
// open: follow it with PARAMS(...) or with "}", or the JSON does not parse.
#define LAYER(states, transitions)                                                                           \
    R"({"layers": [{"name": "L", "states": [)" states R"(], "transitions": [)" transitions "]}]"
// Starts with a comma and ends with the closing brace that LAYER leaves out, so it can only stand
// right after LAYER, and no further "}" may follow.
#define PARAMS(list) R"(, "parameters": [)" list "]}"
// The smallest state the cases treat as valid. Using it keeps the fault under test the only one in
// the text, so no other error can be reported first.
#define STATE_A R"({"name": "A", "length": 1})"

// Places count from 0, as in a JSON pointer: in the case of the state named twice, the second "A"
// is the one blamed, at /layers/0/states/1/name. PARAMS puts the parameters after the layers in
// the text, yet conditions, blends and root motion must still find them by name and type. Limits
// are tested from the wrong side: a length or speed of 0, a fade of -0.1, a single blend clip, and
// an exit time of 1.5 on a state whose normalised time stops at 1. A new case should break one
// rule only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerFileErrorTest,
    ::testing::Values(
        BrokenController{"not an object", "[]", "/: expected a controller"},
        BrokenController{"unknown key", R"({"layer": []})",
                         "/layer: unknown key \"layer\" (a controller has"},
        BrokenController{"no layers", R"({"parameters": []})", "/layers: missing: expected a list of layers"},
        BrokenController{"empty layers", R"({"layers": []})",
                         "/layers: a controller needs at least one layer"},
        BrokenController{
            "parameter of no known type", LAYER(STATE_A, "") PARAMS(R"({"name": "x", "type": "int"})"),
            "/parameters/0/type: the type is \"float\", \"bool\" or \"trigger\", got the text \"int\""},
        BrokenController{"parameter declared twice",
                         LAYER(STATE_A, "")
                             PARAMS(R"({"name": "x", "type": "bool"}, {"name": "x", "type": "float"})"),
                         "/parameters/1/name: a parameter named \"x\" is already declared at /parameters/0"},
        BrokenController{"bool default not a bool",
                         LAYER(STATE_A, "") PARAMS(R"({"name": "x", "type": "bool", "default": 1})"),
                         "/parameters/0/default: a bool's default is true or false"},
        BrokenController{"trigger with a default",
                         LAYER(STATE_A, "") PARAMS(R"({"name": "x", "type": "trigger", "default": false})"),
                         "/parameters/0/default: a trigger has no default"},
        BrokenController{"state without length", LAYER(R"({"name": "A"})", "") "}",
                         "/layers/0/states/0: a state needs a \"length\""},
        BrokenController{"state of no length", LAYER(R"({"name": "A", "length": 0})", "") "}",
                         "/layers/0/states/0/length: a clip's length is a positive number of seconds, got 0"},
        BrokenController{"state named twice", LAYER(STATE_A "," STATE_A, "") "}",
                         "/layers/0/states/1/name: the layer already has a state named \"A\""},
        BrokenController{"unknown default state",
                         R"({"layers": [{"name": "L", "default": "Z", "states": [)" STATE_A "]}]}",
                         "/layers/0/default: no state named \"Z\" in layer \"L\" (its states: A)"},
        BrokenController{"transition to an unknown state",
                         LAYER(STATE_A, R"({"from": "A", "to": "Z", "exitTime": 1})") "}",
                         "/layers/0/transitions/0/to: no state named \"Z\""},
        BrokenController{
            "condition on an unknown parameter",
            LAYER(STATE_A, R"({"from": "A", "to": "A", "when": [{"parameter": "Go", "equals": true}]})")
                PARAMS(R"({"name": "x", "type": "bool"})"),
            "/layers/0/transitions/0/when/0/parameter: no parameter named \"Go\" (the parameters: x)"},
        BrokenController{
            "bool compared as a float",
            LAYER(STATE_A, R"({"from": "A", "to": "A", "when": [{"parameter": "x", "greater": 0}]})")
                PARAMS(R"({"name": "x", "type": "bool"})"),
            "/layers/0/transitions/0/when/0: \"x\" is a bool: its condition is \"equals\": true or false"},
        BrokenController{
            "float compared as a bool",
            LAYER(STATE_A, R"({"from": "A", "to": "A", "when": [{"parameter": "x", "equals": true}]})")
                PARAMS(R"({"name": "x", "type": "float"})"),
            "/layers/0/transitions/0/when/0: \"x\" is a float: its condition is \"greater\" or \"less\" than "
            "a number"},
        BrokenController{
            "trigger with a comparison",
            LAYER(STATE_A, R"({"from": "A", "to": "A", "when": [{"parameter": "x", "equals": true}]})")
                PARAMS(R"({"name": "x", "type": "trigger"})"),
            "/layers/0/transitions/0/when/0: \"x\" is a trigger: its condition is that it is set, with no "
            "comparison"},
        BrokenController{"transition that would always fire",
                         LAYER(STATE_A, R"({"from": "A", "to": "A"})") "}",
                         "/layers/0/transitions/0: a transition needs conditions (\"when\") or an exit time"},
        BrokenController{
            "exit time from any state", LAYER(STATE_A, R"({"from": "*", "to": "A", "exitTime": 1})") "}",
            "/layers/0/transitions/0/exitTime: an exit time belongs to a transition from one state"},
        BrokenController{"exit time a once-only state never reaches",
                         LAYER(R"({"name": "A", "length": 1, "loop": false})",
                               R"({"from": "A", "to": "A", "exitTime": 1.5})") "}",
                         "/layers/0/transitions/0/exitTime: \"A\" does not loop, so its normalised time "
                         "stops at 1 and never reaches 1.5"},
        BrokenController{
            "root motion above the base layer",
            R"({"layers": [{"name": "L", "states": [)" STATE_A R"(]}, {"name": "U", "states": [
                             {"name": "B", "length": 1, "rootMotion": {"velocity": [0, 0, 1]}}]}]})",
            "/layers/1/states/0/rootMotion: only states of the base layer (the first) move the root"},
        BrokenController{
            "root motion scaled by a bool",
            LAYER(R"({"name": "A", "length": 1, "rootMotion": {"velocity": [0, 0, 1], "scaledBy": "x"}})", "")
                PARAMS(R"({"name": "x", "type": "bool"})"),
            "/layers/0/states/0/rootMotion/scaledBy: \"x\" is a bool; root motion is scaled by a float"},
        BrokenController{
            "root motion clamped the wrong way round",
            LAYER(R"({"name": "A", "length": 1, "rootMotion": {"velocity": [0, 0, 1], "clamp": [1, 0]}})",
                  "") "}",
            "/layers/0/states/0/rootMotion/clamp: the minimum is above the maximum"},
        BrokenController{
            "root motion velocity not a vector",
            LAYER(R"({"name": "A", "length": 1, "rootMotion": {"velocity": 2}})", "") "}",
            "/layers/0/states/0/rootMotion/velocity: expected an array of 3 numbers, got the number 2"},
        BrokenController{"a clip and a blend",
                         LAYER(R"({"name": "A", "length": 1, "clip": "Walk", "blend": {}})", "") "}",
                         "/layers/0/states/0: a state plays one clip (\"clip\") or a blend of clips"},
        BrokenController{
            "clip not a name", LAYER(R"({"name": "A", "length": 1, "clip": 3})", "") "}",
            "/layers/0/states/0/clip: expected a clip's name, or null for none, got the number 3"},
        BrokenController{
            "blend along a bool",
            LAYER(R"({"name": "A", "length": 1, "blend": {"parameter": "x", "clips": []}})", "")
                PARAMS(R"({"name": "x", "type": "bool"})"),
            "/layers/0/states/0/blend/parameter: \"x\" is a bool; a blend tree blends along a float"},
        BrokenController{"blend of one clip",
                         LAYER(R"({"name": "A", "length": 1, "blend": {"parameter": "x", "clips": [
                                   {"clip": "Idle", "at": 0}]}})",
                               "") PARAMS(R"({"name": "x", "type": "float"})"),
                         "/layers/0/states/0/blend/clips: a blend tree needs at least two clips"},
        BrokenController{
            "blend points out of order",
            LAYER(R"({"name": "A", "length": 1, "blend": {"parameter": "x", "clips": [
                                   {"clip": "Walk", "at": 1}, {"clip": "Idle", "at": 0}]}})",
                  "") PARAMS(R"({"name": "x", "type": "float"})"),
            "/layers/0/states/0/blend/clips/1/at: the clips of a blend tree stand at rising values"},
        BrokenController{"state speed of nought", LAYER(R"({"name": "A", "length": 1, "speed": 0})", "") "}",
                         "/layers/0/states/0/speed: a state's speed is a positive factor, got 0"},
        BrokenController{"fade of negative length",
                         LAYER(STATE_A, R"({"from": "A", "to": "A", "exitTime": 1, "duration": -0.1})") "}",
                         "/layers/0/transitions/0/duration: a cross-fade lasts 0 or more seconds"}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may not hold spaces or punctuation, so "state of no length" becomes
        // "stateofnolength". The cast matters because std::isalnum is undefined for a negative
        // char.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

#undef LAYER
#undef PARAMS
#undef STATE_A

// Adds scene files to the animation fixture. Tests write the controller first, if there is to be
// one, and then call loadSceneWith, which writes the scene and loads it at once.
class ControllerInSceneTest : public AnimationTest {
protected:
    // A scene whose objects "Santa" and "Cart" carry an animator with these field values.
    std::unique_ptr<engine::Scene> loadSceneWith(const std::string& animatorFields) {
        // The fields are spliced in as raw JSON after the component's type, so they need their own
        // quotes and commas but no comma at either end. Two objects get the same text, which lets
        // a test compare what they share.
        sceneFile = dir.write("test.scene.json",
                              R"({"scene": "S", "objects": [
            {"name": "Santa", "components": [{"type": "Animator", )" +
                                  animatorFields + R"(}]},
            {"name": "Cart", "components": [{"type": "Animator", )" +
                                  animatorFields + "}]}]}");
        // Before "::" the name engine means the namespace, and as the argument it means the engine
        // object.
        return engine::SceneLoader(engine).load(sceneFile);
    }

    // Set before the load begins, so a test can still compare the path with the message after the
    // load has thrown.
    std::filesystem::path sceneFile;
};

TEST_F(ControllerInSceneTest, SceneNamesItsControllerRelativeToTheScenesFolderAndSharesIt) {
    dir.write("animators/walker.json", kWalker);
    // The controller's path has no folder of its own in front, so it is found only if it is
    // resolved from where the scene file lies.
    auto scene =
        loadSceneWith(R"("controller": "animators/walker.json", "speed": 1.5, "applyRootMotion": true)");
    auto* santa = scene->find("Santa")->getComponent<engine::Animator>();
    auto* cart = scene->find("Cart")->getComponent<engine::Animator>();
    // Two missing controllers would compare equal on the next line, so this has to hold first.
    ASSERT_NE(santa->controller(), nullptr);
    EXPECT_EQ(santa->controller(), cart->controller()); // read once, shared
    // No frame has run yet: loading alone must put the animator into its first state.
    EXPECT_EQ(santa->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(santa->speed(), 1.5f);
    EXPECT_TRUE(santa->applyRootMotion());
    const engine::Json dumped = santa->typeInfo()->dump(*santa);
    // The dump gives back the path as the scene wrote it, not the full path it was resolved to, so
    // a dumped scene can still move with its folder.
    EXPECT_EQ(dumped["controller"], "animators/walker.json");
}

struct BrokenReference {
    const char* what;
    // Null leaves the file unwritten, which is how the "missing" case arises.
    const char* controllerText; // written to animators/walker.json unless null
    const char* problem;
};

// Takes the parameter through WithParamInterface because the fixture is already a googletest Test;
// TestWithParam would bring in that base a second time.
class BrokenControllerInSceneTest : public ControllerInSceneTest,
                                    public ::testing::WithParamInterface<BrokenReference> {};

// The message must chain two places: the scene file with the component's field, then the
// controller file with its own problem. Both objects name the same broken controller, and the load
// is expected to stop at the first, Santa, which is why the path says /objects/0.
TEST_P(BrokenControllerInSceneTest, FailsTheSceneLoadWithSceneAndControllerPlaces) {
    if (GetParam().controllerText) {
        dir.write("animators/walker.json", GetParam().controllerText);
    }
    try {
        loadSceneWith(R"("controller": "animators/walker.json")");
        FAIL() << "loaded a scene with a broken controller";
    } catch (const engine::SceneFileError& e) {
        const std::string message = e.what();
        // Built from the same folder and relative path that the scene uses, so it matches the
        // resolved path in the message.
        const std::string controllerFile = (dir.path() / "animators/walker.json").string();
        EXPECT_NE(message.find(
                      sceneFile.string() +
                      ": /objects/0/components/0/controller (Animator on \"Santa\", field \"controller\"): " +
                      controllerFile),
                  std::string::npos)
            << message;
        // Searched for on its own, since the text between the controller's path and the problem
        // differs from case to case.
        EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
    }
}

// The three cases fail at different stages: opening the file, parsing it and reading its content.
// In the bad JSON the second line is two spaces, "{" and "]", so the unexpected bracket is at
// column 4.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenControllerInSceneTest,
                         ::testing::Values(BrokenReference{"missing", nullptr,
                                                           "cannot be read (does it exist?)"},
                                           BrokenReference{"bad JSON", "{\"layers\": [\n  {]}",
                                                           "line 2, column 4: not valid JSON"},
                                           BrokenReference{"broken", R"({"layers": []})",
                                                           "/layers: a controller needs at least one layer"}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(ControllerInSceneTest, ControllerFieldMustBeAPath) {
    // The inner catch checks the message and throws again, so that EXPECT_THROW still sees the
    // exception and its type. Without the second throw the test would fail even on the right
    // error.
    EXPECT_THROW(
        {
            try {
                loadSceneWith(R"("controller": 3)");
            } catch (const engine::SceneFileError& e) {
                EXPECT_NE(
                    std::string(e.what()).find("field \"controller\"): expected a controller file's path"),
                    std::string::npos)
                    << e.what();
                throw;
            }
        },
        engine::SceneFileError);
}

} // namespace
