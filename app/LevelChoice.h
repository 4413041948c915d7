#pragma once
// What choosing a level in the menu does, for --level N: the intro and the level to play are stored,
// and the level Santa starts at is set. Santa's character keeps that last value class-wide; the game
// installs the setter when it registers its types, so this file needs no game header.

#include <functional>

namespace engine {
class PreferenceStore;
}

namespace app {

class LevelChoice {
public:
    using ChosenLevelSetter = std::function<void(int level)>;

    static void installChosenLevelSetter(ChosenLevelSetter setter);
    // Stores "Timeline_Num" and "LevelToPlay" and calls the installed setter. The caller opens the
    // gameplay scene, whose load flushes the store.
    static void choose(engine::PreferenceStore& store, int level);
};

} // namespace app
