/*
 * Constructs the shared IntroDirector with the teddy bear script.
 */
#include "TimeLines/internal/TimeLine2.h"

#include "TimeLines/internal/IntroScripts.h"

TimeLine2::TimeLine2() : IntroDirector(IntroScripts::teddyBear()) {}
