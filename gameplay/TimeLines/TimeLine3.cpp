/*
 * Plays the food script, with six-state routes and a twelve-second stop.
 */
#include "gameplay/TimeLines/TimeLine3.h"

#include "gameplay/TimeLines/IntroScripts.h"

TimeLine3::TimeLine3() : IntroDirector(IntroScripts::food()) {}
