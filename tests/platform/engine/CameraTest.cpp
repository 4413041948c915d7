/*
 * Three cameras are created and then ruled out one after another to show how Camera::main chooses.
 * The untagged one comes first, so creation order alone would give the wrong answer.
 */
#include "EngineFixture.h"

#include "platform/engine/Camera.h"

using namespace enginetest;

namespace {

class CameraTest : public EngineTest {};

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCameraOnAnActiveObject) {
    auto& untagged = engine.scenes().createObject("Other").addComponent<engine::Camera>();
    auto& first = engine.scenes().createObject("First");
    first.setTag("MainCamera");
    auto& firstCamera = first.addComponent<engine::Camera>();
    auto& second = engine.scenes().createObject("Second");
    second.setTag("MainCamera");
    auto& secondCamera = second.addComponent<engine::Camera>();
    (void)untagged;

    EXPECT_EQ(engine::Camera::main(engine.scenes()), &firstCamera);
    firstCamera.setEnabled(false);
    EXPECT_EQ(engine::Camera::main(engine.scenes()), &secondCamera);
    // The component itself stays enabled; an inactive object is enough to rule it out. The
    // untagged camera is still available but does not step in, so the result is null.
    second.setActive(false);
    EXPECT_EQ(engine::Camera::main(engine.scenes()), nullptr);
}

} // namespace
