/*
 * Plays one level as a list of steps, run one per frame by beforeFrame(). The list starts with a
 * single step that waits for play to begin, then looks up the objects it needs and appends the
 * rest of the errand, with or without the cart. A step sets the stick or taps a button and returns
 * true once the game's own state shows that its goal is reached. Both the failed screen and an
 * exception from a step end the run as Failed; running out of steps ends it as Delivered. The
 * caller must call beforeFrame() before each frame, since a step sees the result of its input only
 * on a later call.
 */
#include "app/LevelBot.h"

#include "characters/ThirdPersonCharacter.h"
#include "gameplay/Game_Manager.h"
#include "gameplay/Levels/moving_script.h"
#include "gameplay/fadeInOut.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/input/Controls.h"
#include "platform/ui/UiModule.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace app {

namespace {

constexpr char kSackTag[] = "Interactable";
constexpr char kDeliveryTag[] = "centa_box";
// Close enough to the cart's stopping point to let go of the stick.
constexpr float kDropOffReach = 2.0f;
// Beyond this angle off its heading the cart turns on the spot before driving on.
constexpr float kTurnOnTheSpot = std::numbers::pi_v<float> / 3.0f;
// The cart slows down over the last metres.
constexpr float kBrakingDistance = 6.0f;
// Least throttle while driving: 2.1 m from the stop the braking ratio is 2.1 / 6 = 0.35, and below
// that this floor keeps the cart moving.
constexpr float kCrawl = 0.35f;

// Drops the height, so distances and headings are measured on the ground plane.
engine::Vec3 level(const engine::Vec3& v) {
    return {v.x, 0.0f, v.z};
}

} // namespace

LevelBot::LevelBot(engine::Engine& engine)
    : engine_(engine), stick_(engine.service<engine::Controls>().script()) {
    steps_ = {{&LevelBot::findTheErrand, "waiting for the level to start"}};
}

// The input source belongs to the engine's controls and is shared, so the bot's last push must not
// stay on it.
LevelBot::~LevelBot() {
    stand();
}

const char* LevelBot::doing() const {
    return step_ < steps_.size() ? steps_[step_].doing : "done";
}

// Negative times mean "not yet". Started at 12 s and delivered at 80 s gives 68 for good; after a
// failure deliveredAt_ stays negative, so the value keeps growing with game time.
double LevelBot::playSeconds() const {
    if (playStartedAt_ < 0.0) {
        return 0.0;
    }
    return (deliveredAt_ >= 0.0 ? deliveredAt_ : engine_.time().time()) - playStartedAt_;
}

void LevelBot::beforeFrame() {
    if (outcome_ != Outcome::Playing) {
        return;
    }
    // Checked ahead of the step, so no more input is given once the level is lost. manager_ is
    // empty until the first step has run.
    if (manager_ && manager_->currentScreen == Game_Manager::kFailedScreen) {
        stand();
        outcome_ = Outcome::Failed;
        return;
    }
    // A scene that lacks what the errand needs ends the bot's run with the reason, not a crash.
    try {
        // step_ is an index, not an iterator, because findTheErrand() grows the vector while it
        // runs. One step at most completes per frame.
        if (step_ < steps_.size() && (this->*steps_[step_].run)()) {
            ++step_;
        }
    } catch (const std::exception& e) {
        stand();
        problem_ = e.what();
        outcome_ = Outcome::Failed;
        return;
    }
    // The first step appends the others before it returns true, so this cannot match right after
    // it.
    if (step_ == steps_.size()) {
        deliveredAt_ = engine_.time().time();
        outcome_ = Outcome::Delivered;
    }
}

// ---- The errand ----------------------------------------------------------------------------------

bool LevelBot::findTheErrand() {
    // Read anew on each try, as the game manager may not exist yet when the bot is created.
    manager_ = Game_Manager::instance;
    if (!manager_ || manager_->currentScreen != Game_Manager::kInGameScreen) {
        return false;
    }
    // The intro is over once the level's content is switched on.
    engine::SceneObject& levelRoot = *manager_->Levels.at(static_cast<std::size_t>(manager_->currentLevel));
    if (!levelRoot.activeSelf()) {
        return false;
    }
    santa_ = engine_.scenes().findFirst<ThirdPersonCharacter>();
    // The search stays within the current level's root, so another level's sack or delivery area
    // is not picked. A missing tag throws, which beforeFrame() turns into a failure.
    sack_ = taggedIn(levelRoot, kSackTag);
    area_ = taggedIn(levelRoot, kDeliveryTag);
    child_ = manager_->GetCurrentMainCharacter();
    // Set after the lookups: if one throws, playSeconds() stays 0.
    playStartedAt_ = engine_.time().time();

    const engine::Vec3 sack = level(sack_->position());
    const engine::Vec3 house = level(area_->position());
    steps_.insert(steps_.end(), {{&LevelBot::walkToSack, "walking to the sack"},
                                 {&LevelBot::pickUp, "picking the sack up"}});
    // At exactly 40 m Santa still walks; the six cart steps are added only beyond that.
    if (glm::distance(sack, house) > kWalkingDistance) {
        const engine::Vec3 cart = level(santa_->cart->transform().position());
        // Lies on the line from the cart's starting place to the house: with the cart at z = 0 and
        // the house at z = 100, it is z = 93. It is computed once and does not follow the cart.
        dropOff_ = house - glm::normalize(house - cart) * kDropOffBefore;
        steps_.insert(steps_.end(), {{&LevelBot::walkToCart, "walking to the cart"},
                                     {&LevelBot::loadCart, "loading the cart"},
                                     {&LevelBot::mount, "getting on the cart"},
                                     {&LevelBot::driveToHouse, "driving to the house"},
                                     {&LevelBot::getOff, "getting off the cart"},
                                     {&LevelBot::takeSack, "taking the sack from the cart"}});
    }
    steps_.insert(steps_.end(), {{&LevelBot::walkToHouse, "walking to the house"},
                                 {&LevelBot::waitForChild, "waiting for the child"},
                                 {&LevelBot::walkToChild, "walking to the child"},
                                 {&LevelBot::giveGift, "handing the gift over"}});
    return true;
}

// Arrival is judged by the game showing the button, not by a distance, so the game's own trigger
// decides.
bool LevelBot::walkToSack() {
    if (shown(santa_->pick)) {
        stand();
        return true;
    }
    walkToward(sack_->position());
    return false;
}

// A tap alone does not finish the step; it is repeated when ready until the game reports the gift
// in hand.
bool LevelBot::pickUp() {
    stand();
    if (santa_->giftInHand) {
        return true;
    }
    pressWhenReady(santa_->pick);
    return false;
}

bool LevelBot::walkToCart() {
    if (shown(santa_->ItemToCartButton)) {
        stand();
        return true;
    }
    walkToward(santa_->cart->transform().position());
    return false;
}

bool LevelBot::loadCart() {
    stand();
    if (santa_->giftInCart) {
        return true;
    }
    pressWhenReady(santa_->ItemToCartButton);
    return false;
}

bool LevelBot::mount() {
    if (santa_->isSitting) {
        return true;
    }
    press(santa_->Drive);
    return false;
}

// The distance is tested again each frame, so a cart that rolls out of the 2 m reach is steered
// back before the step can end.
bool LevelBot::driveToHouse() {
    const engine::Vec3 cart = level(santa_->cart->transform().position());
    if (glm::distance(cart, dropOff_) > kDropOffReach) {
        steerCartToward(dropOff_);
        return false;
    }
    stand();
    return shown(santa_->Get_Off); // shown once the cart stands
}

bool LevelBot::getOff() {
    if (!santa_->isSitting) {
        return true;
    }
    press(santa_->Get_Off);
    return false;
}

bool LevelBot::takeSack() {
    stand();
    if (santa_->giftInHand) {
        return true;
    }
    pressWhenReady(santa_->ItemToHandButton);
    return false;
}

bool LevelBot::walkToHouse() {
    if (child_->activeSelf()) { // Santa came in with the sack: the child comes out
        stand();
        return true;
    }
    walkToward(area_->position());
    return false;
}

// Needs both the child at its target and the HUD active, since the next steps rely on a HUD
// button.
bool LevelBot::waitForChild() {
    stand();
    auto* walk = child_->getComponent<moving_script>();
    return walk && walk->reachedTarget && manager_->HUDCanvas->activeSelf();
}

bool LevelBot::walkToChild() {
    if (shown(santa_->gifting)) {
        stand();
        return true;
    }
    walkToward(child_->transform().position());
    return false;
}

bool LevelBot::giveGift() {
    stand();
    // The hand-over counts as done when the manager leaves the in-game screen for kNoScreen, not
    // when the tap is accepted.
    if (manager_->currentScreen == Game_Manager::kNoScreen) {
        return true;
    }
    if (idle()) {
        press(santa_->gifting);
    }
    return false;
}

// ---- Hands on the controls -----------------------------------------------------------------------

// The stick moves Santa relative to the camera's view, levelled: push it the way the target lies
// as seen from the camera.
void LevelBot::walkToward(const engine::Vec3& target) {
    // Yields zero when the target is straight above or below, so the stick rests instead of
    // receiving a division by zero.
    const engine::Vec3 way = engine::math::normalizeOrZero(level(target - santaPosition()));
    engine::Camera* camera = engine::Camera::main(engine_.scenes());
    if (!camera) {
        stand();
        return;
    }
    const engine::Vec3 forward = engine::math::normalizeOrZero(level(camera->transform().forward()));
    const engine::Vec3 right = engine::math::normalizeOrZero(level(camera->transform().right()));
    // Projecting on the camera's axes gives the stick: a target directly to the right of the view
    // gives (1, 0), one straight ahead (0, 1).
    setStick(glm::dot(way, right), glm::dot(way, forward));
}

// The cart's stick works in the cart's own frame: sideways turns it, forward drives it.
void LevelBot::steerCartToward(const engine::Vec3& target) {
    const engine::Transform& cart = santa_->cart->transform();
    const engine::Vec3 local = cart.inverseTransformDirection(level(target - cart.position()));
    // Zero means dead ahead and a positive angle means the target lies towards the cart's local
    // +x.
    const float angle = std::atan2(local.x, local.z);
    if (std::abs(angle) > kTurnOnTheSpot) {
        setStick(angle > 0.0f ? 1.0f : -1.0f, 0.0f);
        return;
    }
    const float distance = glm::length(level(target - cart.position()));
    const float throttle = std::clamp(distance / kBrakingDistance, kCrawl, 1.0f);
    // Steering is scaled by the throttle too: 30° off at 3 m gives throttle 0.5 and turn 0.5 * 0.5
    // = 0.25.
    setStick(std::clamp(angle / kTurnOnTheSpot, -1.0f, 1.0f) * throttle, throttle);
}

void LevelBot::stand() {
    setStick(0.0f, 0.0f);
}

// The clamp also absorbs rounding that takes a projected unit vector slightly past 1.
void LevelBot::setStick(float horizontal, float vertical) {
    stick_.setAxis("Horizontal", std::clamp(horizontal, -1.0f, 1.0f));
    stick_.setAxis("Vertical", std::clamp(vertical, -1.0f, 1.0f));
}

// Tests the whole hierarchy, so a button under a hidden parent counts as hidden.
bool LevelBot::shown(const engine::Ref<engine::SceneObject>& button) const {
    return button && button->activeInHierarchy();
}

bool LevelBot::fading() const {
    return santa_->fadeScreen->object().activeSelf();
}

bool LevelBot::idle() const {
    return santa_->centaAnim->getBool("idle");
}

// A tap on a HUD button, as a player's finger gives it; refused while the button is hidden.
bool LevelBot::press(const engine::Ref<engine::SceneObject>& button) {
    // click() returns a value when it refuses the tap, so an empty result means success.
    return !engine::UiModule::click(button.get()).has_value();
}

// Taps once Santa stands idle and the last swap has faded out, so a tap is never wasted.
bool LevelBot::pressWhenReady(const engine::Ref<engine::SceneObject>& button) {
    // The order matters: press() comes last, so nothing is tapped unless both conditions hold.
    return idle() && !fading() && press(button);
}

engine::Vec3 LevelBot::santaPosition() const {
    return santa_->transform().position();
}

// Depth-first search that includes the root itself; with several matches the first one found wins.
engine::SceneObject* LevelBot::tagged(engine::SceneObject& root, const char* tag) const {
    if (root.compareTag(tag)) {
        return &root;
    }
    for (const auto& child : root.children()) {
        if (engine::SceneObject* found = tagged(*child, tag)) {
            return found;
        }
    }
    return nullptr;
}

engine::Transform& LevelBot::taggedIn(engine::SceneObject& root, const char* tag) const {
    engine::SceneObject* found = tagged(root, tag);
    if (!found) {
        throw std::runtime_error("\"" + root.path() + "\" holds no object tagged \"" + tag +
                                 "\": give the level one in the gameplay scene");
    }
    return found->transform();
}

} // namespace app
