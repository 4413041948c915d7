// A level manager that reaches up into the menu, and into the physics folder's internals.
#include "menu/SettingMenu.h"
#include "platform/engine/Component.h"
#include "platform/physics/internal/BulletWorld.h"
