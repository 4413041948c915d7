#pragma once
// A goal variant kept for scene bindings: it switches the gameplay camera off for the win and
// always reports the second level as cleared. Nothing in code reaches its check.

#include "gameplay/Levels/LevelGoal.h"

class level2 : public LevelGoal {
public:
    static void describe(engine::TypeBuilder<level2>& type) { describeGoal(type); }

    static constexpr int kReportedLevel = 2;

protected:
    int clearedLevelNumber() const override { return kReportedLevel; }
    bool disablesMainCamera() const override { return true; }
};
