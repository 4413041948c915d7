// The game's controller files in scenes/animators: each reads cleanly, declares the parameters the
// characters write, and reaches the states the game's rules rely on.

#include "AnimationFixture.h"

#include "internal/ControllerLibrary.h"

#include <functional>
#include <utility>
#include <vector>

using namespace animationtest;

namespace {

using Kind = engine::AnimatorController::ParameterKind;

// The library is a function-local static, so it is built on the first call and shared by every
// test in this process. Files are looked up from SE_SOURCE_DIR rather than the working directory:
// "jack.json" is loaded as "animators/jack.json" under the source tree's scenes folder.
std::shared_ptr<const engine::AnimatorController> shipped(const std::string& file) {
    static engine::ControllerLibrary library(std::filesystem::path(SE_SOURCE_DIR) / "scenes");
    return library.load("animators/" + file);
}

// The list need not be complete: a controller may declare more parameters than are named here, and
// only a missing name or a different kind fails the test.
struct Declared {
    const char* file;
    std::vector<std::pair<const char*, Kind>> parameters;
};

class ShippedParametersTest : public ::testing::TestWithParam<Declared> {};

TEST_P(ShippedParametersTest, DeclaresWhatTheGameWrites) {
    auto controller = shipped(GetParam().file);
    for (const auto& [name, kind] : GetParam().parameters) {
        const int index = controller->findParameter(name);
        // This has to stop the test rather than merely record a failure, because a negative index
        // cast to std::size_t on the next line would read far outside the parameter list. A wrong
        // kind does no such harm, so it is only noted and the loop goes on.
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(controller->parameters()[std::size_t(index)].kind, kind) << name;
    }
}

// Santa and the cart are held to this same list, so a name added here is demanded of both
// locomotion files.
const std::vector<std::pair<const char*, Kind>> kLocomotion = {
    {"Forward", Kind::Float}, {"Turn", Kind::Float}, {"Crouch", Kind::Bool},
    {"OnGround", Kind::Bool}, {"Jump", Kind::Float}, {"JumpLeg", Kind::Float}};

// The strings go to findParameter exactly as written, so odd spellings must be kept: "saanta
// attack" is also what the attack scenario further down writes.
INSTANTIATE_TEST_SUITE_P(
    Files, ShippedParametersTest,
    ::testing::Values(
        Declared{"santa_locomotion.json", kLocomotion}, Declared{"cart_locomotion.json", kLocomotion},
        Declared{"santa_actions.json",
                 {{"idle", Kind::Bool},
                  {"run", Kind::Bool},
                  {"saanta attack", Kind::Bool},
                  {"sitting", Kind::Bool},
                  {"nice present talk", Kind::Bool},
                  {"gift", Kind::Bool},
                  {"walk in place", Kind::Bool},
                  {"run in place", Kind::Bool},
                  {"sack", Kind::Float},
                  {"cart", Kind::Float}}},
        Declared{
            "cart_wheels.json",
            {{"forward", Kind::Float}, {"turn", Kind::Float}, {"idle", Kind::Bool}, {"run", Kind::Bool}}},
        Declared{"jack.json",
                 {{"Walk", Kind::Bool}, {"Idle", Kind::Bool}, {"Sad", Kind::Bool}, {"pointing", Kind::Bool}}},
        Declared{"mother.json", {{"Walk", Kind::Bool}, {"Idle", Kind::Bool}, {"Shake_head", Kind::Bool}}},
        Declared{"child.json",
                 {{"Walk", Kind::Bool},
                  {"Idle", Kind::Bool},
                  {"Win-anim", Kind::Bool},
                  {"pointing", Kind::Bool}}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in a parameterised test's name,
        // so the name is cut at the dot: "jack.json" gives "jack". Names must also be unique, so a
        // second entry for the same file would clash.
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

struct Scenario {
    // Also the source of the test's name, so two scenarios must still differ once spaces and
    // punctuation are removed.
    const char* what;
    const char* file;
    // May run updates of its own when a scenario has to pass through one state on its way to
    // another.
    std::function<void(engine::Animator&)> writes; // as the game makes them
    int layer;
    // The name of a state, not of a parameter: writing "Win-anim" leads to the state "Cheer".
    const char* expected;
};

class ShippedStatesTest : public AnimationTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(ShippedStatesTest, ReachesTheStateTheGameExpects) {
    auto& animator = engine.scenes().createObject("Character").addComponent<engine::Animator>();
    // The controller goes on before the writes, because they address its parameters by name.
    animator.setController(engine::ControllerAsset{GetParam().file, shipped(GetParam().file)});
    GetParam().writes(animator);
    // Four updates leave room for a chain of up to four transitions. They also add 0.2 s of
    // playing time, so the expected state must still hold at the end of it.
    for (int i = 0; i < 4; ++i) { // one transition per update at most
        animator.update(0.05f);
    }
    EXPECT_EQ(animator.currentStateName(GetParam().layer), GetParam().expected);
    // A recorded line of any level fails the scenario. The streamed text is evaluated only on
    // failure, so front() is not called on an empty list.
    EXPECT_TRUE(logged.lines().empty()) << logged.lines().front().text;
}

// Stands for "no writes". An empty std::function would throw when the test calls it, so the
// scenario needs a real function that does nothing.
void none(engine::Animator&) {}

INSTANTIATE_TEST_SUITE_P(
    Rules, ShippedStatesTest,
    ::testing::Values(Scenario{"Santa starts grounded", "santa_locomotion.json", none, 0, "Grounded"},
                      Scenario{"Santa airborne", "santa_locomotion.json",
                               [](auto& a) { a.setBool("OnGround", false); }, 0, "Airborne"},
                      Scenario{"Santa lands", "santa_locomotion.json",
                               [](auto& a) {
                                   a.setBool("OnGround", false);
                                   // Lets the controller see OnGround false. Without this update
                                   // the two writes would cancel out and the scenario would check
                                   // no more than the grounded start.
                                   a.update(0.05f);
                                   a.setBool("OnGround", true);
                               },
                               0, "Grounded"},
                      Scenario{"Santa crouches", "santa_locomotion.json",
                               [](auto& a) { a.setBool("Crouch", true); }, 0, "Crouching"},
                      Scenario{"the cart leaves the ground", "cart_locomotion.json",
                               [](auto& a) { a.setBool("OnGround", false); }, 0, "Airborne"},
                      Scenario{"Santa walks in place", "santa_actions.json",
                               [](auto& a) {
                                   a.setBool("idle", false);
                                   a.setBool("walk in place", true);
                               },
                               0, "Walk In Place"},
                      Scenario{"Santa runs in place", "santa_actions.json",
                               [](auto& a) {
                                   a.setBool("idle", false);
                                   a.setBool("walk in place", true);
                                   // Walking stays on beside running, so the file has to let the
                                   // run win, or lead to it through the walk within the four
                                   // updates.
                                   a.setBool("run in place", true);
                               },
                               0, "Run In Place"},
                      Scenario{"Santa stops", "santa_actions.json",
                               [](auto& a) {
                                   a.setBool("run in place", true);
                                   // The run must be seen by an update before it is taken back,
                                   // otherwise only the final values would be tested and not the
                                   // way out of running.
                                   a.update(0.05f);
                                   a.setBool("run in place", false);
                                   a.setBool("idle", true);
                               },
                               0, "Idle"},
                      Scenario{"Santa sits on the cart", "santa_actions.json",
                               [](auto& a) {
                                   a.setBool("idle", false);
                                   a.setBool("sitting", true);
                               },
                               0, "Sitting"},
                      Scenario{"Santa hands a present over", "santa_actions.json",
                               [](auto& a) { a.setBool("nice present talk", true); }, 0, "Present Talk"},
                      Scenario{"Santa attacks while walking", "santa_actions.json",
                               [](auto& a) {
                                   // Both flags are on before the first update, so the attack has
                                   // to prevail although the walk is still being asked for.
                                   a.setBool("walk in place", true);
                                   a.setBool("saanta attack", true);
                               },
                               0, "Attack"},
                      Scenario{"Santa picks the sack up", "santa_actions.json",
                               [](auto& a) { a.setFloat("sack", 1.0f); }, 1, "Pick Up"},
                      Scenario{"Santa carries the sack", "santa_actions.json",
                               [](auto& a) {
                                   // The scenario above sees 0.2 s in all and must still be
                                   // bending in "Pick Up". This one lasts 0.05 + 1.0 + 4 x 0.05 =
                                   // 1.25 s, by which time the sack must be carried. The short
                                   // update comes first because a layer takes one transition per
                                   // update, so the long one is then free to play the bend.
                                   a.setFloat("sack", 1.0f);
                                   a.update(0.05f);
                                   a.update(1.0f);
                               },
                               1, "Carrying Sack"},
                      Scenario{"Santa lets go of the sack while bending for it", "santa_actions.json",
                               [](auto& a) {
                                   a.setFloat("sack", 1.0f);
                                   a.update(0.05f);
                                   // Let go one update after reaching for it. "Empty Hands" is due
                                   // within the 0.2 s that follow, so the way back must not wait
                                   // for the long step that carrying needs.
                                   a.setFloat("sack", 0.0f);
                               },
                               1, "Empty Hands"},
                      Scenario{"the cart's team runs", "cart_wheels.json",
                               [](auto& a) {
                                   a.setBool("idle", false);
                                   a.setBool("run", true);
                                   a.setFloat("forward", 1.0f);
                               },
                               0, "Run"},
                      Scenario{"Jack points at the shop", "jack.json",
                               [](auto& a) {
                                   a.setBool("Walk", false);
                                   a.setBool("pointing", true);
                               },
                               0, "Pointing"},
                      Scenario{"Jack is sad", "jack.json",
                               [](auto& a) {
                                   a.setBool("pointing", true);
                                   a.update(0.05f);
                                   // Sad goes on and pointing goes off between the same two
                                   // updates, so no update sees Jack with neither flag set.
                                   a.setBool("Sad", true);
                                   a.setBool("pointing", false);
                               },
                               0, "Sad"},
                      Scenario{"Jack walks on", "jack.json",
                               [](auto& a) {
                                   a.setBool("Sad", true);
                                   a.update(0.05f);
                                   // The same handover the other way round: Jack must leave "Sad"
                                   // for "Walk" and not get stuck in it.
                                   a.setBool("Walk", true);
                                   a.setBool("Sad", false);
                               },
                               0, "Walk"},
                      Scenario{"the mother shakes her head", "mother.json",
                               [](auto& a) {
                                   a.setBool("Idle", true);
                                   // Idle is still on, so the head shake has to take precedence
                                   // over it.
                                   a.setBool("Shake_head", true);
                               },
                               0, "Shake Head"},
                      Scenario{"the mother stops at the shop", "mother.json",
                               [](auto& a) {
                                   a.setBool("Walk", true);
                                   // Gives the walk an update to take hold, so that "Idle" is
                                   // reached by stopping and not merely by never setting off.
                                   a.update(0.05f);
                                   a.setBool("Walk", false);
                                   a.setBool("Idle", true);
                               },
                               0, "Idle"},
                      Scenario{"the child walks out", "child.json", [](auto& a) { a.setBool("Walk", true); },
                               0, "Walk"},
                      Scenario{"the child cheers", "child.json",
                               [](auto& a) {
                                   a.setBool("Walk", true);
                                   a.update(0.05f);
                                   // All four flags are written, the false ones too, so the
                                   // outcome does not hang on what the walk or the file's defaults
                                   // left behind.
                                   a.setBool("Idle", false);
                                   a.setBool("Walk", false);
                                   a.setBool("Win-anim", true);
                                   a.setBool("pointing", false);
                               },
                               0, "Cheer"}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Reduces the sentence to what a test name may hold: "the cart's team runs" becomes
        // "thecartsteamruns". The cast is needed because std::isalnum is undefined for negative
        // char values.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

TEST_F(AnimationTest, GroundedMovesForwardInProportionToForward) {
    for (const char* file : {"santa_locomotion.json", "cart_locomotion.json"}) {
        auto& animator = engine.scenes().createObject(file).addComponent<engine::Animator>();
        animator.setController(engine::ControllerAsset{file, shipped(file)});
        animator.setFloat("Forward", 1.0f);
        animator.update(0.1f);
        // Copied before the next update, which replaces the movement. The value covers one update
        // and does not add up: a running total would be 1.5 times this after the half-speed step,
        // not half of it.
        const engine::Vec3 full = animator.deltaPosition();
        animator.setFloat("Forward", 0.5f);
        // Must be as long as the first update, since the distance depends on the time step as well
        // as on Forward.
        animator.update(0.1f);
        EXPECT_EQ(animator.currentStateName(), "Grounded") << file;
        EXPECT_GT(full.z, 0.1f) << file; // faster than a metre per second
        EXPECT_NEAR(animator.deltaPosition().z, full.z / 2.0f, 1e-6f) << file;
        EXPECT_NEAR(glm::length(engine::Vec2(full.x, full.y)), 0.0f, 1e-6f) << file; // straight ahead only
    }
}

} // namespace
