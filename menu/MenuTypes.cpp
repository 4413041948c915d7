/*
 * Enters the menu's component types in the engine's global type registry, one add call per type. A
 * new menu component needs both its include and its add line here.
 */
#include "menu/MenuTypes.h"

#include "DailyReward/internal/RewardD.h"
#include "DailyReward/internal/RewardTimer.h"
#include "DailyReward/internal/TimeDisplayBar.h"
#include "Rewards/internal/SpinReward.h"
#include "Rewards/internal/SpinRotator.h"
#include "Rewards/internal/SpinTimeDisplayBar.h"
#include "internal/CoinCollectAnimation.h"
#include "internal/LevelLocks.h"
#include "internal/ObjectSwitch.h"
#include "internal/VolumeDisplay.h"
#include "internal/WindowShade.h"
#include "menu/SettingMenu.h"

void MenuTypes::registerAll() {
    // Bound by reference, so the additions land in the shared registry and not in a copy.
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
    types.add<LevelLocks>();
    types.add<VolumeDisplay>();
    types.add<WindowShade>();
}
