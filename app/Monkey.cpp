#include "app/Monkey.h"

#include "app/FixedStep.h"
#include "app/LevelBot.h"
#include "app/LevelChoice.h"
#include "gameplay/Game_Manager.h"
#include "platform/ads/AdsModule.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Controls.h"
#include "platform/input/Key.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Reachability.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiModule.h"
#include "shared/PrefKeys.h"
#include "shared/SharedValues.h"

#include <array>
#include <cstdio>

namespace app {

namespace {

constexpr int kMenuScene = 0;
constexpr int kGameplayScene = 1;
constexpr int kFinger = 1; // the monkey's taps come from one finger; the mouse stays still
constexpr int kLookEveryFrames = 6;

// Chances per frame (60 a second).
constexpr double kButtonTap = 1.0 / 20;
// While the level runs, a button that leaves the play about once in two minutes.
constexpr double kLeavePlayTap = 1.0 / (60 * 120);
// Of the times a level starts, the share it is played by the bot.
constexpr double kErrandShare = 0.5;
constexpr double kAnywhereTap = 1.0 / 90;
constexpr double kStickChange = 1.0 / 40;
constexpr double kKeyChange = 1.0 / 60;
constexpr double kJump = 1.0 / 120;
constexpr double kDeviceChange = 1.0 / 600;

constexpr std::array kKeys = {"W", "A", "S", "D", "Space", "C", "Up", "Down", "Left", "Right"};
// From a minute to past the end of the clock's range, forward and back.
constexpr std::array kClockJumps = {60.0, 3600.0, 86'400.0, 7 * 86'400.0, -3600.0, -86'400.0, 1e12, -1e12};

// The networks log these as errors by design whenever the internet is away or no ad fills, which
// the monkey brings about on purpose. Every other error line is a fault.
// (A consent form cannot load after an update that found no connection.)
constexpr std::array kConditionsTheMonkeyMakes = {
    "No connection to the consent service.",
    "No consent form is available: update the consent information first.", "No connection to the ad network.",
    "No ad to show.", "App open ad is not ready yet."};

bool madeByTheMonkey(std::string_view error) {
    for (std::string_view condition : kConditionsTheMonkeyMakes) {
        if (error.ends_with(condition)) {
            return true;
        }
    }
    return false;
}

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", value);
    return text;
}

} // namespace

// The first error the game logs, caught as it is written.
struct Monkey::Watch {
    explicit Watch(engine::Log& log) : log(log) {
        sink = log.addSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error && firstError.empty() && !madeByTheMonkey(text)) {
                firstError = text;
            }
        });
    }
    ~Watch() { log.removeSink(sink); }

    engine::Log& log;
    int sink = 0;
    std::string firstError;
};

Monkey::Monkey(engine::Engine& engine, engine::PreferenceStore& store, std::optional<int> level,
               double seconds, std::uint64_t seed, std::ostream& out)
    : engine_(engine), store_(store), level_(level), seconds_(seconds), seed_(seed), out_(out), random_(seed),
      watch_(std::make_unique<Watch>(engine.log())) {}

Monkey::~Monkey() = default;

bool Monkey::beforeFrame() {
    if (done_) {
        return false;
    }
    count();
    if (std::optional<std::string> found = fault()) {
        faultFound_ = true;
        report("FAULT after " + seconds(deviceSeconds_) + " of device time, in " + where() + ": " + *found);
        return false;
    }
    if (placeSeconds_ >= seconds_) {
        report(seconds(placeSeconds_) + " in " + where() + " (" + seconds(placeGameSeconds_) +
               " of it with game time running; " + seconds(deviceSeconds_) + " of device time in all, " +
               std::to_string(taps_) + " taps, " + std::to_string(clockJumps_) + " clock jumps, " +
               std::to_string(tripsHome_) + " trips back, " + std::to_string(errands_) +
               " times the level was played by the bot, " + std::to_string(levelsCleared_) +
               " levels cleared; device time by screen:" + screenShares() + "), no fault");
        return false;
    }
    goHome();
    chooseHowToPlay();
    play();
    return true;
}

bool Monkey::atPlace() const {
    const engine::Scene* scene = engine_.scenes().activeScene();
    if (!scene || engine_.scenes().loadPending()) {
        return false;
    }
    if (!level_) {
        return scene->buildIndex() == kMenuScene;
    }
    const Game_Manager* manager = Game_Manager::instance.get();
    return scene->buildIndex() == kGameplayScene && manager && manager->currentLevel == *level_;
}

bool Monkey::inPlay() const {
    return level_ && atPlace() && Game_Manager::instance->currentScreen == Game_Manager::kInGameScreen;
}

std::string Monkey::where() const {
    const engine::Scene* scene = engine_.scenes().activeScene();
    const Game_Manager* manager = Game_Manager::instance.get();
    if (scene && scene->buildIndex() == kGameplayScene && manager) {
        return "level " + std::to_string(manager->currentLevel + 1) + " (index " +
               std::to_string(manager->currentLevel) + "), screen " + std::to_string(manager->currentScreen);
    }
    if (scene && scene->buildIndex() == kMenuScene) {
        return "the menu, screen " + std::to_string(SettingMenuShared::currentScreen);
    }
    return scene ? "the scene \"" + scene->name() + "\"" : "no scene";
}

void Monkey::count() {
    const double gameTime = engine_.time().time();
    const double frame = engine_.time().frameCount() > 0 ? FixedStep::kFrameSeconds : 0.0;
    deviceSeconds_ += frame;
    if (atPlace()) {
        placeSeconds_ += frame;
        placeGameSeconds_ += gameTime - lastGameTime_;
        const int screen = currentScreen();
        screenSeconds_[screen] += frame;
        levelsCleared_ += level_ && screen == Game_Manager::kClearedScreen && lastScreen_ != screen;
        lastScreen_ = screen;
    }
    lastGameTime_ = gameTime;

    // Looking for buttons walks every object: ten times a second is often enough for a player's eye.
    if (engine_.time().frameCount() % kLookEveryFrames == 0) {
        buttons_ = pressableButtons();
    }
    const bool nothingToPress = buttons_.empty();
    nothingToPressSeconds_ = nothingToPress ? nothingToPressSeconds_ + frame : 0.0;
    stuckSeconds_ = nothingToPress && engine_.time().timeScale() == 0.0f ? stuckSeconds_ + frame : 0.0;
    const Game_Manager* manager = Game_Manager::instance.get();
    const bool inIntro = manager && manager->currentScreen == Game_Manager::kIntroScreen;
    introSeconds_ = inIntro ? introSeconds_ + frame : 0.0;
}

std::optional<std::string> Monkey::fault() {
    if (!watch_->firstError.empty()) {
        return "an error in the log: " + watch_->firstError;
    }
    if (const int coins = store_.getInt(PrefKeys::Coins); coins < 0) {
        return "a negative balance: " + std::string(PrefKeys::Coins) + " is " + std::to_string(coins);
    }
    if (stuckSeconds_ >= kStuckSeconds) {
        return "game time has stood still with no button to press for " + seconds(stuckSeconds_);
    }
    if (nothingToPressSeconds_ >= kNothingToPressSeconds) {
        return "there has been no button to press for " + seconds(nothingToPressSeconds_);
    }
    if (introSeconds_ >= kLongestIntroSeconds) {
        return "the intro has not ended after " + seconds(introSeconds_);
    }
    return std::nullopt;
}

int Monkey::currentScreen() const {
    const Game_Manager* manager = Game_Manager::instance.get();
    return level_ ? (manager ? manager->currentScreen : -1) : SettingMenuShared::currentScreen;
}

std::string Monkey::screenShares() const {
    double total = 0.0;
    for (const auto& [screen, time] : screenSeconds_) {
        total += time;
    }
    std::string shares;
    for (const auto& [screen, time] : screenSeconds_) {
        shares += " " + std::to_string(screen) + " " +
                  std::to_string(static_cast<int>(100 * time / total + 0.5)) + "%";
    }
    return shares;
}

void Monkey::report(const std::string& line) {
    out_ << "monkey (seed " << seed_ << "): " << line << '\n';
    out_.flush();
    done_ = true;
}

void Monkey::goHome() {
    if (atPlace()) {
        awaySeconds_ = 0.0;
        return;
    }
    // Counted across the scene loads its taps cause: wandering from scene to scene is still away.
    awaySeconds_ += FixedStep::kFrameSeconds;
    if (awaySeconds_ < kAwaySeconds || engine_.scenes().loadPending()) {
        return;
    }
    awaySeconds_ = 0.0;
    ++tripsHome_;
    if (level_) {
        LevelChoice::choose(store_, *level_);
    }
    engine_.scenes().loadScene(level_ ? kGameplayScene : kMenuScene);
}

namespace {

// Where on the screen a button's middle shows: its place within its canvas's rectangle, which fills
// the screen for an overlay and a camera's view for a canvas before a camera. Nothing for a canvas
// in the world, or a middle off the screen.
std::optional<engine::Vec2> screenPointOf(const engine::RectTransform& rect, const engine::Canvas& canvas,
                                          engine::Vec2 screen) {
    const auto* canvasRect = dynamic_cast<const engine::RectTransform*>(&canvas.object().transform());
    if (canvas.renderMode == engine::Canvas::RenderMode::World || !canvasRect) {
        return std::nullopt;
    }
    const auto corners = rect.worldCorners();
    const engine::Vec3 middle = (corners[0] + corners[2]) * 0.5f;
    const auto frame = canvasRect->worldCorners(); // lower left, upper left, upper right, lower right
    const engine::Vec3 across = frame[3] - frame[0];
    const engine::Vec3 up = frame[1] - frame[0];
    const float width = glm::dot(across, across);
    const float height = glm::dot(up, up);
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    const float u = glm::dot(middle - frame[0], across) / width;
    const float v = glm::dot(middle - frame[0], up) / height;
    if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1)) {
        return std::nullopt;
    }
    return engine::Vec2(u * screen.x, v * screen.y);
}

} // namespace

// Buttons a player can see and press: usable, on a canvas that is shown, with their middle on the
// screen. Whether something covers one is for the tap to find out.
std::vector<Monkey::Target> Monkey::pressableButtons() const {
    std::vector<Target> found;
    const engine::Vec2 screen = engine::Screen::sizeFor(engine_);
    const Game_Manager* manager = Game_Manager::instance.get();
    const engine::SceneObject* hud = manager ? manager->HUDCanvas.get() : nullptr;
    for (engine::Button* button : engine_.scenes().findAll<engine::Button>()) {
        engine::SceneObject& object = button->object();
        const engine::Canvas* canvas = engine::Canvas::rootCanvasOf(object);
        const auto* rect = dynamic_cast<const engine::RectTransform*>(&object.transform());
        if (!button->usable() || !canvas || !canvas->isActiveAndEnabled() || !rect) {
            continue;
        }
        if (std::optional<engine::Vec2> point = screenPointOf(*rect, *canvas, screen)) {
            found.push_back({&object, point->x, point->y, hud && &canvas->object() == hud});
        }
    }
    return found;
}

void Monkey::tap(float x, float y) {
    auto& ui = engine_.service<engine::UiModule>();
    ui.pointerDown(kFinger, {x, y});
    ui.pointerUp(kFinger, {x, y});
    ++taps_;
}

void Monkey::tapButton(bool forPlay) {
    std::vector<const Target*> choice;
    for (const Target& target : buttons_) {
        if (target.forPlay == forPlay) {
            choice.push_back(&target);
        }
    }
    if (!choice.empty()) {
        const Target& chosen = *choice[random_() % choice.size()];
        tap(chosen.x, chosen.y);
    }
}

void Monkey::tapAnywhere() {
    const engine::Vec2 screen = engine::Screen::sizeFor(engine_);
    tap(static_cast<float>(chance() * screen.x), static_cast<float>(chance() * screen.y));
}

void Monkey::moveStick() {
    engine::InputSource& stick = engine_.service<engine::Controls>().script();
    // Often full tilt, as a thumb holds it; sometimes at rest.
    auto axis = [this] { return chance() < 0.2 ? 0.0f : static_cast<float>(chance() * 2.0 - 1.0); };
    stick.setAxis("Horizontal", axis());
    stick.setAxis("Vertical", axis());
}

void Monkey::useKeys() {
    engine::InputSource& keys = engine_.service<engine::Controls>().script();
    if (std::optional<engine::Key> key = engine::keyFromName(kKeys[random_() % kKeys.size()])) {
        keys.setKey(*key, chance() < 0.5);
    }
}

void Monkey::releaseKeys() {
    engine::InputSource& keys = engine_.service<engine::Controls>().script();
    for (const char* name : kKeys) {
        if (std::optional<engine::Key> key = engine::keyFromName(name)) {
            keys.setKey(*key, false);
        }
    }
}

void Monkey::changeDevice() {
    switch (random_() % 4) {
    case 0:
        engine_.service<engine::LocalClock>().jump(kClockJumps[random_() % kClockJumps.size()]);
        ++clockJumps_;
        break;
    case 1: {
        engine::AdSimulationSettings& ads = engine_.service<engine::AdsModule>().settings();
        ads.primaryFill = chance() < 0.7;
        ads.secondaryFill = chance() < 0.7;
        break;
    }
    case 2:
        engine_.service<engine::AdsModule>().settings().viewer =
            chance() < 0.7 ? engine::ViewerChoice::Watch : engine::ViewerChoice::Close;
        break;
    default:
        engine_.service<engine::Reachability>().setReachable(chance() < 0.8);
        break;
    }
}

// A level starts with its intro; the choice holds until the monkey leaves the scene.
void Monkey::chooseHowToPlay() {
    if (!level_ || !atPlace()) {
        errand_.reset();
        howToPlayChosen_ = false;
        return;
    }
    if (!howToPlayChosen_ && currentScreen() == Game_Manager::kIntroScreen) {
        howToPlayChosen_ = true;
        if (chance() < kErrandShare) {
            releaseKeys(); // the bot steers with the stick alone
            errand_ = std::make_unique<LevelBot>(engine_);
            ++errands_;
        }
    }
}

// The bot waits out the intro and the hand-over by itself.
bool Monkey::onErrand() const {
    return errand_ && errand_->outcome() == LevelBot::Outcome::Playing && atPlace();
}

void Monkey::play() {
    if (chance() < kDeviceChange) {
        changeDevice();
    }
    if (onErrand()) {
        errand_->beforeFrame();
        return;
    }
    const bool playing = inPlay();
    if (playing && chance() < kLeavePlayTap) {
        tapButton(false);
    }
    if (chance() < kButtonTap) {
        tapButton(playing);
    }
    if (chance() < kAnywhereTap) {
        tapAnywhere();
    }
    if (chance() < kStickChange) {
        moveStick();
    }
    if (chance() < kKeyChange) {
        useKeys();
    }
    if (chance() < kJump) {
        engine_.service<engine::Controls>().script().press("Jump");
    }
}

double Monkey::chance() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

} // namespace app
