/*
 * Binds the shared IntroDirector to the bicycle script and adds nothing else.
 */
#include "TimeLines/internal/TimeLine.h"

#include "TimeLines/internal/IntroScripts.h"

TimeLine::TimeLine() : IntroDirector(IntroScripts::bicycle()) {}
