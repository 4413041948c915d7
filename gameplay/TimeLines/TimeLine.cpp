/*
 * Plays the bicycle script, the one built by first().
 */
#include "gameplay/TimeLines/TimeLine.h"

#include "gameplay/TimeLines/IntroScripts.h"

TimeLine::TimeLine() : IntroDirector(IntroScripts::bicycle()) {}
