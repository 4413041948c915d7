#pragma once

#include "TimeLines/internal/IntroDirector.h"

// The intro of level 5 (index 4): see IntroScripts::cousinsGift().
class TimeLine5 : public IntroDirector {
public:
    static void describe(engine::TypeBuilder<TimeLine5>& type) { describeDirector(type); }
    TimeLine5();
};
