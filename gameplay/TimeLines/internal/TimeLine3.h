#pragma once

#include "TimeLines/internal/IntroDirector.h"

// The intro of level 3 (index 2): see IntroScripts::food().
class TimeLine3 : public IntroDirector {
public:
    static void describe(engine::TypeBuilder<TimeLine3>& type) { describeDirector(type); }
    TimeLine3();
};
