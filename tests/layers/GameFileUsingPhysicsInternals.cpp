// Compiled with the gameplay folder's include directories: the physics folder's internal headers
// must not be reachable, whatever the spelling.
#include "platform/physics/internal/BulletWorld.h"
