// The engine reaching into a game folder.
#include "gameplay/Game_Manager.h"
