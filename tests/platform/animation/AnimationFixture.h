#pragma once
// A small engine with the animation module, and animators made from controller text.

#include "platform/animation/AnimationModule.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ControllerFileReader.h"
#include "platform/engine/Engine.h"
#include "tests/platform/engine/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace animationtest {

// Idle and Walk loop; Walk moves forward at 2 m/s times Forward (held within 0..1). Jump plays once on
// its trigger and returns to Idle when its clip ends.
inline constexpr const char* kWalker = R"({
  "parameters": [
    {"name": "Forward", "type": "float"},
    {"name": "Sit", "type": "bool"},
    {"name": "Jump", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base",
    "states": [
      {"name": "Idle", "length": 1.0},
      {"name": "Walk", "length": 2.0, "rootMotion": {"velocity": [0, 0, 2], "scaledBy": "Forward", "clamp": [0, 1]}},
      {"name": "Jump", "length": 0.5, "loop": false},
      {"name": "Sitting", "length": 4.0, "loop": false}
    ],
    "transitions": [
      {"from": "*", "to": "Jump", "when": [{"parameter": "Jump"}]},
      {"from": "Idle", "to": "Walk", "when": [{"parameter": "Forward", "greater": 0.1}]},
      {"from": "Walk", "to": "Idle", "when": [{"parameter": "Forward", "less": 0.1}]},
      {"from": "Idle", "to": "Sitting", "when": [{"parameter": "Sit", "equals": true}]},
      {"from": "Sitting", "to": "Idle", "when": [{"parameter": "Sit", "equals": false}]},
      {"from": "Jump", "to": "Idle", "exitTime": 1}
    ]
  }]
})";

inline std::shared_ptr<const engine::AnimatorController> controllerFrom(const std::string& text) {
    return std::make_shared<const engine::AnimatorController>(
        engine::ControllerFileReader("test.json").read(engine::Json::parse(text), "test.json"));
}

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        engine::registerAnimationTypes();
        engine.log().setConsoleEnabled(false);
        engine.addModule(std::make_shared<engine::AnimationModule>());
        engine.scenes().createScene("Test", 1);
    }

    // A new object at the scene's root with an animator playing `controllerText`.
    engine::Animator& animatorPlaying(const std::string& controllerText,
                                      const std::string& objectName = "Walker") {
        auto& animator = engine.scenes().createObject(objectName).addComponent<engine::Animator>();
        animator.setController(engine::ControllerAsset{"", controllerFrom(controllerText)});
        return animator;
    }

    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            engine.frame(dt);
        }
    }

    enginetest::TempDir dir; // the scenes folder
    engine::Engine engine{engine::EngineConfig{dir.path()}};
    engine::LogRecorder logged{engine.log()};
};

} // namespace animationtest
