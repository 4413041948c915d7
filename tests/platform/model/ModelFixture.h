/*
 * Sets up model tests so that a test body can load the figure at once: the constructor registers
 * the component types, adds the animation module, opens a scene and writes the model file. Tests
 * then fetch the shared model from the engine's library, or hang an animator on an object with a
 * controller parsed from JSON text.
 */
#pragma once
// An engine with the animation module and the model folder's types, whose scenes folder is
// `dir`/scenes and assets folder `dir`/assets, and the figure of GlbFixture.h written there as
// "figure.glb".

#include "platform/animation/AnimationModule.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ControllerFileReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/model/ModelLibrary.h"
#include "platform/model/ModelTypes.h"
#include "tests/platform/model/GlbFixture.h"

#include <gtest/gtest.h>

namespace modeltest {

class ModelTest : public ::testing::Test {
protected:
    ModelTest() {
        engine::registerAnimationTypes();
        engine::registerModelTypes();
        engine.log().setConsoleEnabled(false);
        engine.addModule(std::make_shared<engine::AnimationModule>());
        engine.scenes().createScene("Test", 1);
        figure().write(dir.path() / "assets" / "figure.glb");
    }

    std::shared_ptr<const engine::Model> figureModel() {
        return engine::ModelLibrary::of(engine).load("figure.glb");
    }

    engine::Animator& animator(engine::SceneObject& object, const std::string& controllerText) {
        auto& animator = object.addComponent<engine::Animator>();
        animator.setController(
            engine::ControllerAsset{"", std::make_shared<const engine::AnimatorController>(
                                            engine::ControllerFileReader("test.json")
                                                .read(engine::Json::parse(controllerText), "test.json"))});
        return animator;
    }

    // The order of these members matters: the engine's configuration reads `dir`, and the recorder
    // takes the engine's log. Destruction runs in reverse, so the folder goes last.
    enginetest::TempDir dir;
    engine::Engine engine{engine::EngineConfig{dir.path() / "scenes"}};
    engine::LogRecorder logged{engine.log()};
};

} // namespace modeltest
