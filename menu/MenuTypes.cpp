#include "menu/MenuTypes.h"

#include "menu/CoinCollectAnimation.h"
#include "menu/DailyReward/RewardD.h"
#include "menu/DailyReward/RewardTimer.h"
#include "menu/DailyReward/TimeDisplayBar.h"
#include "menu/ObjectSwitch.h"
#include "menu/Rewards/SpinReward.h"
#include "menu/Rewards/SpinRotator.h"
#include "menu/Rewards/SpinTimeDisplayBar.h"
#include "menu/SettingMenu.h"

void MenuTypes::registerAll() {
    auto& types = engine::TypeRegistry::global();
    types.add<SettingMenu>();
    types.add<CoinCollectAnimation>();
    types.add<ObjectSwitch>();
    types.add<RewardTimer>();
    types.add<RewardD>();
    types.add<TimeDisplayBar>();
    types.add<SpinReward>();
    types.add<SpinRotator>();
    types.add<SpinTimeDisplayBar>();
}
