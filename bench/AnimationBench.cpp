// One animator update with 8 parameters and 6 states (the size of Santa's animators), alone and with the
// parameter writes a character makes every step. Goal: at most 1 microsecond per update.

#include "platform/animation/Animator.h"
#include "platform/animation/ControllerFileReader.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times animator updates on a controller parsed from this JSON text. Each benchmark builds its own
// Walker before its timed loop, so engine start, parsing and scene creation stay out of the
// figures. The first loop only updates; the second also writes parameters beforehand and delivers
// the root motion afterwards.
constexpr const char* kController = R"({
  "parameters": [
    {"name": "Forward", "type": "float"}, {"name": "Turn", "type": "float"},
    {"name": "Jump", "type": "float"}, {"name": "JumpLeg", "type": "float"},
    {"name": "Crouch", "type": "bool"}, {"name": "OnGround", "type": "bool", "default": true},
    {"name": "Wave", "type": "trigger"}, {"name": "Sitting", "type": "bool"}
  ],
  "layers": [{
    "name": "Base",
    "default": "Grounded",
    "states": [
      {"name": "Grounded", "length": 1.0, "rootMotion": {"velocity": [0, 0, 3], "scaledBy": "Forward", "clamp": [0, 1]}},
      {"name": "Crouching", "length": 1.3, "rootMotion": {"velocity": [0, 0, 1.2], "scaledBy": "Forward", "clamp": [0, 1]}},
      {"name": "Airborne", "length": 0.8, "loop": false},
      {"name": "Sitting", "length": 3.0},
      {"name": "Wave", "length": 1.5, "loop": false},
      {"name": "Landing", "length": 0.3, "loop": false}
    ],
    "transitions": [
      {"from": "*", "to": "Airborne", "when": [{"parameter": "OnGround", "equals": false}]},
      {"from": "*", "to": "Sitting", "when": [{"parameter": "Sitting", "equals": true}]},
      {"from": "*", "to": "Wave", "when": [{"parameter": "Wave"}]},
      {"from": "Airborne", "to": "Landing", "when": [{"parameter": "OnGround", "equals": true}]},
      {"from": "Landing", "to": "Grounded", "exitTime": 1},
      {"from": "Grounded", "to": "Crouching", "when": [{"parameter": "Crouch", "equals": true}]},
      {"from": "Crouching", "to": "Grounded", "when": [{"parameter": "Crouch", "equals": false}]},
      {"from": "Sitting", "to": "Grounded", "when": [{"parameter": "Sitting", "equals": false}]},
      {"from": "Wave", "to": "Grounded", "exitTime": 1}
    ]
  }]
})";

// The animator belongs to an object in the engine's scene, so the pointer is good only as long as
// the engine member beside it.
struct Walker {
    Walker() {
        engine.log().setConsoleEnabled(false);
        engine.scenes().createScene("Bench");
        animator = &engine.scenes().createObject("Santa").addComponent<engine::Animator>();
        animator->setController(engine::ControllerAsset{
            "bench.json", std::make_shared<const engine::AnimatorController>(
                              engine::ControllerFileReader("bench.json")
                                  .read(engine::Json::parse(kController), "bench.json"))});
        animator->setApplyRootMotion(true);
        // Undamped, so the value holds from the first update. By the controller's numbers Grounded
        // then moves at 3 * 0.8 = 2.4 along z, which is 0.04 for an update of 1/60.
        animator->setFloat("Forward", 0.8f);
    }
    engine::Engine engine;
    engine::Animator* animator = nullptr;
};

void AnimatorUpdate(benchmark::State& state) {
    Walker walker;
    for (auto _ : state) {
        walker.animator->update(1.0f / 60.0f);
        // Keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(walker.animator->deltaPosition());
    }
}
BENCHMARK(AnimatorUpdate)->Unit(benchmark::kNanosecond);

// What the locomotion writes each step (two damped floats, two bools, one float), then the update and
// the hand-over.
void AnimatorStepWithParameterWrites(benchmark::State& state) {
    Walker walker;
    engine::Animator& animator = *walker.animator;
    float turn = 0.0f;
    for (auto _ : state) {
        // A sawtooth: it climbs by 0.01 until it passes 1, then restarts at -1, about 200 steps a
        // sweep. The damped Turn below thus keeps chasing a moving target.
        turn = turn > 1.0f ? -1.0f : turn + 0.01f;
        animator.setFloat("Forward", 0.8f, 0.1f, 0.02f);
        animator.setFloat("Turn", turn, 0.1f, 0.02f);
        // With Crouch false, OnGround true, and Sitting and Wave left unset, no condition for
        // leaving Grounded holds, so the loop measures the steady walking state rather than
        // transitions.
        animator.setBool("Crouch", false);
        animator.setBool("OnGround", true);
        // Read before the update below, so this is the phase that the previous iteration left.
        animator.setFloat("JumpLeg", animator.normalizedTime() < 0.5f ? 0.8f : -0.8f);
        animator.update(1.0f / 60.0f);
        // Has to follow the update, which produces the motion to hand over. Walker adds no
        // component besides the animator, so the cost of a receiver's own work is not in the
        // figure.
        animator.deliverRootMotion();
        benchmark::DoNotOptimize(animator.deltaPosition());
    }
}
BENCHMARK(AnimatorStepWithParameterWrites)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
