#pragma once

#include "TimeLines/internal/IntroDirector.h"

// The intro of level 2 (index 1): see IntroScripts::teddyBear().
class TimeLine2 : public IntroDirector {
public:
    static void describe(engine::TypeBuilder<TimeLine2>& type) { describeDirector(type); }
    TimeLine2();
};
