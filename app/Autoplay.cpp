/*
 * Plays a list of levels one after another, driven by one beforeFrame call per frame. While a
 * scene load is pending it waits; then it creates a LevelBot for the level, steps it each frame
 * and reads its outcome. finishLevel reports the result, drops the bot, moves current_ on and
 * starts the next scene, which brings beforeFrame back to waiting. current_ indexes levels_ and
 * equals its size when the run is over.
 */
#include "app/Autoplay.h"

#include "app/FixedStep.h"
#include "app/LevelChoice.h"
#include "gameplay/Game_Manager.h"
#include "platform/engine/Engine.h"

#include <cstdio>
#include <numeric>

namespace app {

namespace {

constexpr int kGameplayScene = 1;

// Rounds to one decimal for the report: 23.44 becomes "23.4".
std::string oneDecimal(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

} // namespace

Autoplay::Autoplay(engine::Engine& engine, engine::PreferenceStore& store, std::vector<int> levels,
                   std::ostream& out)
    : engine_(engine), store_(store), levels_(std::move(levels)), out_(out) {}

Autoplay::~Autoplay() = default;

std::vector<int> Autoplay::allLevels() {
    std::vector<int> levels(LevelChoice::kLevelCount);
    std::iota(levels.begin(), levels.end(), 0);
    return levels;
}

bool Autoplay::beforeFrame() {
    if (current_ >= levels_.size()) {
        return false;
    }
    if (engine_.scenes().loadPending()) {
        return true;
    }
    // A missing bot marks a new level. It is created only after the load has finished, so it
    // starts on the new scene, and the frame count starts again with it.
    if (!bot_) {
        bot_.emplace(engine_);
        levelFrames_ = 0;
    }
    playLevel();
    return current_ < levels_.size();
}

void Autoplay::playLevel() {
    bot_->beforeFrame();
    ++levelFrames_;
    switch (bot_->outcome()) {
    case LevelBot::Outcome::Failed:
        finishLevel(false, bot_->problem().empty()
                               ? std::string("the countdown ran out while ") + bot_->doing()
                               : bot_->problem());
        return;
    case LevelBot::Outcome::Delivered:
        // A delivery alone does not end the level. The bot is still stepped until the cleared
        // screen shows, and the frame limit below still applies meanwhile.
        if (clearedScreenShows()) {
            finishLevel(true);
            return;
        }
        break;
    case LevelBot::Outcome::Playing:
        break;
    }
    // The limit counts frames, not the bot's play time: at 60 frames per second, 240 s is 14400
    // frames.
    if (static_cast<double>(levelFrames_) >= kLevelFrameSeconds * FixedStep::kFramesPerSecond) {
        finishLevel(false, "still " + std::string(bot_->doing()) + " after " +
                               oneDecimal(kLevelFrameSeconds) + " s of frames");
    }
}

bool Autoplay::clearedScreenShows() const {
    const Game_Manager* manager = Game_Manager::instance.get();
    return manager && manager->currentScreen == Game_Manager::kClearedScreen;
}

void Autoplay::finishLevel(bool cleared, const std::string& why) {
    // levels_ holds indexes from 0 while the report counts from 1, so index 0 is printed as "level
    // 1".
    const std::string level = "level " + std::to_string(levels_[current_] + 1);
    if (cleared) {
        ++cleared_;
        out_ << level << ": cleared in " << oneDecimal(bot_->playSeconds()) << " s\n";
    } else {
        out_ << level << ": failed after " << oneDecimal(bot_->playSeconds()) << " s: " << why << '\n';
    }
    out_.flush();
    // The bot goes only after its play time has been printed. Leaving it in place would carry it
    // into the next level, because beforeFrame creates one only when there is none.
    bot_.reset();
    ++current_;
    startNextLevel();
}

void Autoplay::startNextLevel() {
    if (current_ >= levels_.size()) {
        return;
    }
    // The choice must be stored before the scene is loaded, so that the scene opens with the new
    // level.
    LevelChoice::choose(store_, levels_[current_]);
    engine_.scenes().loadScene(kGameplayScene);
}

} // namespace app
