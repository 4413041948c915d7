/*
 * Plays the candy script, whose pointing camera offset has negative x.
 */
#include "gameplay/TimeLines/TimeLine4.h"

#include "gameplay/TimeLines/IntroScripts.h"

TimeLine4::TimeLine4() : IntroDirector(IntroScripts::candy()) {}
