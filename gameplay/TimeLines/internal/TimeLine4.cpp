/*
 * Gives the shared IntroDirector the candy script at construction.
 */
#include "TimeLines/internal/TimeLine4.h"

#include "TimeLines/internal/IntroScripts.h"

TimeLine4::TimeLine4() : IntroDirector(IntroScripts::candy()) {}
