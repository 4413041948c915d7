/*
 * Plays the teddy bear script, the one with seven-state routes.
 */
#include "gameplay/TimeLines/TimeLine2.h"

#include "gameplay/TimeLines/IntroScripts.h"

TimeLine2::TimeLine2() : IntroDirector(IntroScripts::teddyBear()) {}
