#pragma once
// What choosing a level in the menu does, for --level N: the intro and the level to play are stored,
// and the level Santa starts at is set.

namespace engine {
class PreferenceStore;
}

namespace app {

class LevelChoice {
public:
    // The gameplay scene's levels, by index 0 to kLevelCount - 1.
    static constexpr int kLevelCount = 6;

    // Stores "Timeline_Num" and "LevelToPlay" and sets Santa's chosen level. The caller opens the
    // gameplay scene, whose load flushes the store.
    static void choose(engine::PreferenceStore& store, int level);
};

} // namespace app
