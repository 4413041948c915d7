/*
 * Adds the marker field, the player's notice and the level number to the shared goal.
 */
#include "gameplay/Levels/level1.h"

#include "gameplay/Game_Manager.h"
#include "gameplay/Levels/LevelPlayer.h"
#include "platform/engine/Engine.h"

void level1::describe(engine::TypeBuilder<level1>& type) {
    describeGoal(type);
    SE_FIELD(type, Gift_Particle);
}

int level1::clearedLevelNumber() const {
    // Read at the moment of the win: a currentLevel of 0 reports 1.
    return Game_Manager::instance->currentLevel + 1;
}

void level1::onCreate() {
    // A scene without a player skips the notice.
    if (auto* player = scenes().findFirst<LevelPlayer>()) {
        player->Value();
    }
}
