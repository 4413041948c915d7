/*
 * Selects the cousin's gift script for the inherited IntroDirector.
 */
#include "TimeLines/internal/TimeLine5.h"

#include "TimeLines/internal/IntroScripts.h"

TimeLine5::TimeLine5() : IntroDirector(IntroScripts::cousinsGift()) {}
