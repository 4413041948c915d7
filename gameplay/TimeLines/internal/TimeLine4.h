#pragma once

#include "TimeLines/internal/IntroDirector.h"

// The intro of level 4 (index 3): see IntroScripts::candy().
class TimeLine4 : public IntroDirector {
public:
    static void describe(engine::TypeBuilder<TimeLine4>& type) { describeDirector(type); }
    TimeLine4();
};
