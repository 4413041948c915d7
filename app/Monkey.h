#pragma once
// The monkey (--monkey S): plays at random at one place, the menu or one level (--level N), for S
// seconds there (device time: paused, behind an ad or not), as a restless player and a restless device would:
// taps on the buttons a player can see and press (at their place on the screen, so whatever covers them takes
// the tap), taps anywhere, the stick, keys and the jump button, jumps of the device clock, ads found or not
// and viewers that watch or close, the internet going away and coming back. Wherever its taps lead,
// it is taken back to its place after kAwaySeconds of device time elsewhere; a tap on the game's
// quit button is taken as the player opening the game again (GameSession loads the menu).
//
// In a level it plays as a player does: it watches the intro or presses Skip, and while the level
// runs it presses the HUD's buttons (pick up, drive, give the gift ...) and only now and then one
// that leaves the play (pause, and from there home or restart), so most of its time there is play.
// Each time the level starts it decides whether to wander at random this time or to run the errand
// as the autoplay bot does (the bot steers and presses; the device's changes still come), so that
// picking up, the cart, the hand-over and the win are soaked too.
//
// It stops at the first fault it sees, before any frame:
//   - an error in the game's log, except the ad networks' and the consent service's reports of the
//     very conditions the monkey makes (no connection, no ad to show), which they log as errors;
//   - a negative coin balance;
//   - game time stopped with no button to press for kStuckSeconds of device time;
//   - nothing at all to press for kNothingToPressSeconds;
//   - an intro that has not ended after kLongestIntroSeconds of game time.
// Everything it does follows from the seed, so a run is the same for the same seed and options.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Engine;
class PreferenceStore;
class SceneObject;
} // namespace engine

namespace app {

class LevelBot;

class Monkey {
public:
    static constexpr double kAwaySeconds = 30.0;
    static constexpr double kStuckSeconds = 30.0;
    static constexpr double kNothingToPressSeconds = 120.0;
    static constexpr double kLongestIntroSeconds = 180.0;

    // `level` empty: the menu is its place. The place must already be chosen and its scene loading.
    Monkey(engine::Engine& engine, engine::PreferenceStore& store, std::optional<int> level, double seconds,
           std::uint64_t seed, std::ostream& out);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Before each frame: checks what the last frame left, then plays. False once its time is played
    // or a fault was seen; the last line of the output says which.
    bool beforeFrame();
    bool faultFound() const { return faultFound_; }

private:
    struct Watch;
    struct Target {
        engine::SceneObject* button;
        float x, y;   // where on the screen its middle is
        bool forPlay; // one of the HUD's buttons, pressed while the level runs
    };

    bool atPlace() const;
    bool inPlay() const;
    std::string where() const;
    int currentScreen() const;
    std::string screenShares() const;
    void count();
    std::optional<std::string> fault();
    void report(const std::string& line);
    void play();
    void goHome();
    std::vector<Target> pressableButtons() const;
    void tap(float x, float y);
    void tapButton(bool forPlay);
    void tapAnywhere();
    void moveStick();
    void useKeys();
    void releaseKeys();
    void changeDevice();
    void chooseHowToPlay();
    bool onErrand() const;
    double chance();

    engine::Engine& engine_;
    engine::PreferenceStore& store_;
    std::optional<int> level_;
    double seconds_;
    std::uint64_t seed_;
    std::ostream& out_;
    std::mt19937_64 random_;
    std::unique_ptr<Watch> watch_;
    std::unique_ptr<LevelBot> errand_; // this time the level is played by the bot
    bool howToPlayChosen_ = false;
    bool faultFound_ = false;
    bool done_ = false;

    double lastGameTime_ = 0.0;
    double deviceSeconds_ = 0.0;
    double placeSeconds_ = 0.0;     // device time at its place, paused or not
    double placeGameSeconds_ = 0.0; // of which game time ran
    double awaySeconds_ = 0.0;
    double stuckSeconds_ = 0.0;
    double nothingToPressSeconds_ = 0.0;
    double introSeconds_ = 0.0;
    std::vector<Target> buttons_;         // what it saw to press when it last looked
    std::map<int, double> screenSeconds_; // device time at its place, by the screen shown
    int taps_ = 0;
    int clockJumps_ = 0;
    int tripsHome_ = 0;
    int errands_ = 0;
    int levelsCleared_ = 0;
    int lastScreen_ = -1; // at its place
};

} // namespace app
