#pragma once
// A fade that goes the other way first: from clear to black in half of TimeToChange, then back to
// clear, then its object switches off.

#include "gameplay/fadeInOut.h"

class Useless_fadeInOut : public fadeInOut {
public:
    static void describe(engine::TypeBuilder<Useless_fadeInOut>& type) { describeFade(type); }

protected:
    void onEnable() override;
};
