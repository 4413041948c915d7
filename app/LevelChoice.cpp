/*
 * Writes the same level index to two stored preferences and to Santa's static level number,
 * without checking its range.
 */
#include "app/LevelChoice.h"

#include "characters/ThirdPersonCharacter.h"
#include "platform/store/PreferenceStore.h"
#include "shared/PrefKeys.h"

namespace app {

void LevelChoice::choose(engine::PreferenceStore& store, int level) {
    store.setInt(PrefKeys::TimelineNum, level);
    store.setInt(PrefKeys::LevelToPlay, level);
    ThirdPersonCharacter::Level_Number = level;
}

} // namespace app
