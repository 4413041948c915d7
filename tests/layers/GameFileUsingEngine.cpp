// Compiled with the gameplay folder's include directories: a public engine header is reachable.
#include "platform/engine/Component.h"
