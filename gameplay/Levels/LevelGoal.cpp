/*
 * Counts deliveries and, once the count reaches one, runs the win: LevelCheck starts the camera,
 * the cheer and the report, and onFrame then keeps the camera circling.
 */
#include "gameplay/Levels/LevelGoal.h"

#include "gameplay/Game_Manager.h"
#include "gameplay/Levels/moving_script.h"
#include "platform/engine/Engine.h"

void LevelGoal::LevelCheck() {
    // Counted before the test, so a count of 0 becomes 1 and wins at once.
    GiftGiven += 1;
    if (GiftGiven < 1) {
        return;
    }
    startWinCamera();
    MainCharacter->getComponent<moving_script>()->PlayWinAnimation();
    Game_Manager::instance->LevelCleared(clearedLevelNumber());
}

void LevelGoal::startWinCamera() {
    RotatingCamera->setActive(true);
    const engine::Transform& from = mainCamera->transform();
    RotatingCamera->transform().setPositionAndRotation(from.position(), from.rotation());
    if (disablesMainCamera()) {
        mainCamera->setEnabled(false);
    }
}

void LevelGoal::onFrame() {
    if (GiftGiven < 1) {
        return;
    }
    // Scaled by frame time: at -10 degrees per second a full circle takes 36 seconds.
    RotatingCamera->transform().rotateAround(MainCharacter->transform().position(), engine::math::kUp,
                                             RotationSpeed * time().deltaTime());
}
