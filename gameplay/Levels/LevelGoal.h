#pragma once
// What every level's goal does once the gift is handed over: the win camera takes the gameplay
// camera's pose and circles the child, the child cheers, and the level manager hears the level is
// cleared. level1 and level2 differ only in the details their policy methods give.

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

class LevelGoal : public engine::Component {
public:
    engine::Ref<engine::SceneObject> MainCharacter;
    engine::Ref<engine::SceneObject> RotatingCamera;
    float RotationSpeed = -10.0f; // degrees per second about the child
    engine::Ref<engine::Camera> mainCamera;
    int GiftGiven = 0;

    // One delivery is enough; every further one plays the win again and reports again.
    void LevelCheck();

protected:
    template <class T> static void describeGoal(engine::TypeBuilder<T>& type) {
        SE_FIELD(type, MainCharacter);
        SE_FIELD(type, RotatingCamera);
        SE_FIELD(type, RotationSpeed);
        SE_FIELD(type, mainCamera);
        SE_FIELD(type, GiftGiven);
        SE_OP(type, LevelCheck);
    }

    // The number handed to the level manager's LevelCleared.
    virtual int clearedLevelNumber() const = 0;
    // Whether the gameplay camera is switched off while the win camera circles.
    virtual bool disablesMainCamera() const = 0;

    void onFrame() override;

private:
    void startWinCamera();
};
