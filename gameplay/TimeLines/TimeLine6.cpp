/*
 * Plays the Christmas tree script, which has its own camera values.
 */
#include "gameplay/TimeLines/TimeLine6.h"

#include "gameplay/TimeLines/IntroScripts.h"

TimeLine6::TimeLine6() : IntroDirector(IntroScripts::christmasTree()) {}
