/*
 * Passes the food script to IntroDirector; the constructor body does nothing more.
 */
#include "TimeLines/internal/TimeLine3.h"

#include "TimeLines/internal/IntroScripts.h"

TimeLine3::TimeLine3() : IntroDirector(IntroScripts::food()) {}
