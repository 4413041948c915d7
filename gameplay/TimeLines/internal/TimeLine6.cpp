/*
 * Supplies the Christmas tree script to the inherited IntroDirector.
 */
#include "TimeLines/internal/TimeLine6.h"

#include "TimeLines/internal/IntroScripts.h"

TimeLine6::TimeLine6() : IntroDirector(IntroScripts::christmasTree()) {}
