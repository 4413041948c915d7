#include "menu/MenuTypes.h"

#include "menu/SettingMenu.h"

void MenuTypes::registerAll() {
    engine::TypeRegistry::global().add<SettingMenu>();
}
