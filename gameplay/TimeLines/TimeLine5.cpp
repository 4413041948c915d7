/*
 * Plays the cousin's gift script, which shares candy's camera values.
 */
#include "gameplay/TimeLines/TimeLine5.h"

#include "gameplay/TimeLines/IntroScripts.h"

TimeLine5::TimeLine5() : IntroDirector(IntroScripts::cousinsGift()) {}
