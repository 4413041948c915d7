#include "app/LevelChoice.h"

#include "platform/store/PreferenceStore.h"

namespace app {

namespace {
LevelChoice::ChosenLevelSetter& chosenLevelSetter() {
    static LevelChoice::ChosenLevelSetter setter;
    return setter;
}
} // namespace

void LevelChoice::installChosenLevelSetter(ChosenLevelSetter setter) {
    chosenLevelSetter() = std::move(setter);
}

void LevelChoice::choose(engine::PreferenceStore& store, int level) {
    store.setInt("Timeline_Num", level);
    store.setInt("LevelToPlay", level);
    if (chosenLevelSetter()) {
        chosenLevelSetter()(level);
    }
}

} // namespace app
