#pragma once
// The goal of a level: won by the first gift handed over. When its level starts it tells the
// player which goal is now on, and it holds the marker over the level's sack.

#include "gameplay/Levels/LevelGoal.h"

class level1 : public LevelGoal {
public:
    static void describe(engine::TypeBuilder<level1>& type);

    engine::Ref<engine::SceneObject> Gift_Particle;

protected:
    int clearedLevelNumber() const override;
    bool disablesMainCamera() const override { return false; }

    void onCreate() override;
};
