#pragma once
// The game's two tunes, written for it: a gentle one in G for the menu and a brisker one in C for
// the levels. Eight bars each, to loop under play.

#include "internal/Tune.h"

namespace engine::tunes {

Tune menu();
Tune level();

} // namespace engine::tunes
