#pragma once

#include "TimeLines/internal/IntroDirector.h"

// The intro of the first level: see IntroScripts::bicycle().
class TimeLine : public IntroDirector {
public:
    static void describe(engine::TypeBuilder<TimeLine>& type) { describeDirector(type); }
    TimeLine();
};
