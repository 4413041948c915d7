#pragma once
// Plays the gameplay scene's current level the way a player does: through the controls' stick and
// the HUD's buttons, and nothing else. It reads the scene as a player reads the screen (where Santa,
// the sack, the cart and Jack's house are, which buttons show) and works through the level's errand
// one step at a time: walk to the sack and pick it up; for a far house load the sack onto the cart,
// drive up to the house, get off and take the sack again; walk into the delivery area, wait for the
// child to come out, walk up to it and hand the gift over.

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
class InputSource;
class SceneObject;
class Transform;
} // namespace engine
class Game_Manager;
class ThirdPersonCharacter;

namespace app {

class LevelBot {
public:
    enum class Outcome { Playing, Delivered, Failed };

    // A house farther than this from the sack is reached by cart.
    static constexpr float kWalkingDistance = 40.0f;
    // Where the cart stops, short of the delivery area.
    static constexpr float kDropOffBefore = 7.0f;

    explicit LevelBot(engine::Engine& engine);
    ~LevelBot();

    // Decides the controls for the coming frame.
    void beforeFrame();
    Outcome outcome() const { return outcome_; }
    // Why the bot could not play on, when the scene lacks what an errand needs.
    const std::string& problem() const { return problem_; }
    // What the bot was doing ("walking to the sack", ...).
    const char* doing() const;
    // Game seconds from the start of play to the hand-over (or to now, while playing).
    double playSeconds() const;

private:
    struct Step {
        bool (LevelBot::*run)();
        const char* doing;
    };

    bool findTheErrand();
    bool walkToSack();
    bool pickUp();
    bool walkToCart();
    bool loadCart();
    bool mount();
    bool driveToHouse();
    bool getOff();
    bool takeSack();
    bool walkToHouse();
    bool waitForChild();
    bool walkToChild();
    bool giveGift();

    void walkToward(const engine::Vec3& target);
    void steerCartToward(const engine::Vec3& target);
    void stand();
    void setStick(float horizontal, float vertical);
    bool shown(const engine::Ref<engine::SceneObject>& button) const;
    bool fading() const;
    bool idle() const;
    bool press(const engine::Ref<engine::SceneObject>& button);
    bool pressWhenReady(const engine::Ref<engine::SceneObject>& button);
    engine::Vec3 santaPosition() const;
    engine::SceneObject* tagged(engine::SceneObject& root, const char* tag) const;
    engine::Transform& taggedIn(engine::SceneObject& root, const char* tag) const;

    engine::Engine& engine_;
    engine::InputSource& stick_;
    engine::Ref<Game_Manager> manager_;
    engine::Ref<ThirdPersonCharacter> santa_;
    engine::Ref<engine::Transform> sack_;
    engine::Ref<engine::Transform> area_;
    engine::Ref<engine::SceneObject> child_;
    engine::Vec3 dropOff_{0.0f};
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    Outcome outcome_ = Outcome::Playing;
    std::string problem_;
    double playStartedAt_ = -1.0;
    double deliveredAt_ = -1.0;
};

} // namespace app
