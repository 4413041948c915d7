#pragma once
// Plays a controller on a scene object: parameter values (plain and damped), the state machine of
// each layer with its normalised time, and the root motion of the base layer.
//
// Every frame, after the routines (step 7 of the frame), the AnimationModule updates each active and
// enabled animator: playback advances by the frame's game time times `speed`, then each layer takes at
// most one transition. The root displacement of the frame is the base layer's state velocity (scaled
// by its blend parameter) times the played time, rotated into world space by the object's rotation;
// it is computed whether root motion is applied or not (deltaPosition()).
//
// With applyRootMotion on, the displacement is handed to onRootMotion(Animator&) of the running
// components on the same object. A component takes it by overriding that hook; while none has ever
// taken it, the animator moves its object's transform itself. Once a component has taken it, the
// movement stays with the object's components, also while that component is disabled (a character
// parked on a seat must not walk off it). Root rotation is never produced: turning is the game's.
//
// Parameters are addressed by their exact names. A name the controller does not have, or a parameter
// of another kind than the call expects, is logged as a warning once per animator and ignored (reads
// give 0 or false). An animator keeps its parameters and states while disabled; setting a controller
// starts it afresh from the default states with the parameters at their defaults.

#include "platform/animation/ClipPlay.h"
#include "platform/animation/ControllerAsset.h"
#include "platform/animation/LayerPlayback.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    static void describe(TypeBuilder<Animator>& type);

    const AnimatorController* controller() const { return asset_.controller.get(); }
    const ControllerAsset& controllerAsset() const { return asset_; }
    void setController(ControllerAsset asset);

    void setFloat(std::string_view name, float value);
    // Moves the parameter toward `value` with a critically damped spring settling in about
    // `dampTime` seconds, over `deltaTime` seconds (see Damping.h).
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    // Also reads a trigger: true while it is set.
    bool getBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it fires, or until it is reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    std::size_t layerCount() const { return layers_.size(); }
    // Empty for a layer the controller does not have (logged once).
    const std::string& currentStateName(int layer = 0) const;
    float normalizedTime(int layer = 0) const;

    float speed() const { return speed_; }
    void setSpeed(float speed); // below 0 counts as 0
    bool applyRootMotion() const { return applyRootMotion_; }
    void setApplyRootMotion(bool on) { applyRootMotion_ = on; }
    // Root displacement of the last update, in world space.
    Vec3 deltaPosition() const { return deltaPosition_; }

    // The AnimationModule's two steps of a frame; tests may call them directly.
    void update(float deltaTime);
    void deliverRootMotion();

    // What the animator shows on a model: the clips of each layer with their weights (see ClipPlay).
    // Models posed by it work their pose out from these only when someone asks for the pose.
    void collectPlays(std::size_t layer, std::vector<ClipPlay>& out) const;
    // Counts updates and controller changes, so that a pose knows when it is out of date.
    std::uint64_t revision() const { return revision_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    using Kind = AnimatorController::ParameterKind;

    // Index of the parameter, or -1 after logging why it cannot be used as `kind`.
    int lookUp(std::string_view name, Kind kind, bool triggerAllowed = false) const;
    const LayerPlayback* layerAt(int layer) const;
    void warnOnce(const std::string& problem) const;
    Vec3 rootDisplacement(float seconds) const;
    // Scene and script operations take their argument as a std::string.
    void setTriggerNamed(const std::string& name) { setTrigger(name); }
    void resetTriggerNamed(const std::string& name) { resetTrigger(name); }

    ControllerAsset asset_;
    std::vector<float> values_;     // bools and triggers hold 0 or 1
    std::vector<float> velocities_; // of damped floats
    std::vector<LayerPlayback> layers_;
    float speed_ = 1.0f;
    bool applyRootMotion_ = false;
    bool rootMotionTakenOver_ = false;
    std::uint64_t revision_ = 0;
    Vec3 deltaPosition_{0.0f};
    mutable std::set<std::string, std::less<>> warned_;
};

} // namespace engine
