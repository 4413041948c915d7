#include "menu/MenuTypes.h"

#include "menu/CoinCollectAnimation.h"
#include "menu/ObjectSwitch.h"
#include "menu/SettingMenu.h"

void MenuTypes::registerAll() {
    auto& types = engine::TypeRegistry::global();
    types.add<SettingMenu>();
    types.add<CoinCollectAnimation>();
    types.add<ObjectSwitch>();
}
