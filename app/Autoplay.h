#pragma once
// The autoplay bot over a run of levels (--autoplay): each level is chosen as the menu chooses it
// and played from the start of its gameplay scene by a LevelBot, through the controls a player
// uses; when its cleared (or failed) screen shows, the next level starts afresh. One line per level
// goes to the output:
//
//   level 1: cleared in 23.4 s
//   level 4: failed after 120.0 s: the countdown ran out
//
// The time is game time from the start of play (the end of the intro) to the hand-over.

#include "app/LevelBot.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace engine {
class Engine;
class PreferenceStore;
} // namespace engine

namespace app {

class Autoplay {
public:
    // A level that has not ended after this much frame time is given up (an intro and the whole
    // countdown fit well within it).
    static constexpr double kLevelFrameSeconds = 240.0;

    // The first level must already be chosen (LevelChoice) and its scene loading.
    Autoplay(engine::Engine& engine, engine::PreferenceStore& store, std::vector<int> levels,
             std::ostream& out);
    ~Autoplay();

    // Every level from the first, in order.
    static std::vector<int> allLevels();

    // Before each frame; false once every level has been played.
    bool beforeFrame();
    bool allCleared() const { return cleared_ == levels_.size(); }

private:
    void playLevel();
    void finishLevel(bool cleared, const std::string& why = {});
    void startNextLevel();
    bool clearedScreenShows() const;

    engine::Engine& engine_;
    engine::PreferenceStore& store_;
    std::vector<int> levels_;
    std::ostream& out_;
    std::size_t current_ = 0;
    std::size_t cleared_ = 0;
    std::optional<LevelBot> bot_;
    std::int64_t levelFrames_ = 0;
};

} // namespace app
