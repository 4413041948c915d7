#pragma once

#include "TimeLines/internal/IntroDirector.h"

// The intro of level 6 (index 5): see IntroScripts::christmasTree().
class TimeLine6 : public IntroDirector {
public:
    static void describe(engine::TypeBuilder<TimeLine6>& type) { describeDirector(type); }
    TimeLine6();
};
