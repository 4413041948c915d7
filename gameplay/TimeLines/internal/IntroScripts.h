#pragma once
// The six intro scenes, in level order: bicycle, teddy bear, food, candy, a gift for the cousin, a
// Christmas tree.

#include "TimeLines/internal/IntroScript.h"

namespace IntroScripts {

const IntroScript& bicycle();
const IntroScript& teddyBear();
const IntroScript& food();
const IntroScript& candy();
const IntroScript& cousinsGift();
const IntroScript& christmasTree();

} // namespace IntroScripts
