/*
 * Runs a controller's layers for one object and answers questions about parameters and states.
 * setController() sizes values_ and velocities_ by the controller's parameters, so an index from
 * lookUp() fits both. Each frame update() works out the root displacement, advances the layers and
 * lets them take transitions; deliverRootMotion() then offers the displacement to the object's
 * other components or moves the transform. A wrong parameter name or layer number in a query ends
 * in warnOnce() and a neutral result.
 */
#include "platform/animation/Animator.h"

#include "internal/Damping.h"
#include "platform/animation/AnimationModule.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"

#include <algorithm>

namespace engine {

void Animator::describe(TypeBuilder<Animator>& type) {
    type.property("controller", &Animator::controllerAsset, &Animator::setController);
    type.property("speed", &Animator::speed, &Animator::setSpeed);
    type.property("applyRootMotion", &Animator::applyRootMotion, &Animator::setApplyRootMotion);
    // The scene names are the code's setTrigger and resetTrigger, which take a string_view.
    type.op("setTrigger", &Animator::setTriggerNamed);
    type.op("resetTrigger", &Animator::resetTriggerNamed);
}

// Rebuilds everything that was sized or started by the old controller, so no old index or playback
// stays in use. Without a controller the lists are left empty. Speed, the root motion flags and
// the record of warnings carry over.
void Animator::setController(ControllerAsset asset) {
    asset_ = std::move(asset);
    values_.clear();
    layers_.clear();
    if (const AnimatorController* controller = asset_.controller.get()) {
        for (const auto& parameter : controller->parameters()) {
            values_.push_back(parameter.defaultValue);
        }
        for (const auto& layer : controller->layers()) {
            layers_.emplace_back(layer);
        }
    }
    velocities_.assign(values_.size(), 0.0f);
    deltaPosition_ = Vec3(0.0f);
    ++revision_;
}

void Animator::setFloat(std::string_view name, float value) {
    if (int i = lookUp(name, Kind::Float); i >= 0) {
        values_[std::size_t(i)] = value;
        // A plain set also stops the spring; speed left from earlier damping would otherwise carry
        // into the next damped call.
        velocities_[std::size_t(i)] = 0.0f;
    }
}

void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (int i = lookUp(name, Kind::Float); i >= 0) {
        values_[std::size_t(i)] =
            dampTowards(values_[std::size_t(i)], value, velocities_[std::size_t(i)], dampTime, deltaTime);
    }
}

float Animator::getFloat(std::string_view name) const {
    const int i = lookUp(name, Kind::Float);
    return i >= 0 ? values_[std::size_t(i)] : 0.0f;
}

void Animator::setBool(std::string_view name, bool value) {
    if (int i = lookUp(name, Kind::Bool); i >= 0) {
        values_[std::size_t(i)] = value ? 1.0f : 0.0f;
    }
}

bool Animator::getBool(std::string_view name) const {
    const int i = lookUp(name, Kind::Bool, true);
    return i >= 0 && values_[std::size_t(i)] != 0.0f;
}

void Animator::setTrigger(std::string_view name) {
    if (int i = lookUp(name, Kind::Trigger); i >= 0) {
        values_[std::size_t(i)] = 1.0f;
    }
}

void Animator::resetTrigger(std::string_view name) {
    if (int i = lookUp(name, Kind::Trigger); i >= 0) {
        values_[std::size_t(i)] = 0.0f;
    }
}

const std::string& Animator::currentStateName(int layer) const {
    // Static because a reference is returned, which must outlive the call.
    static const std::string none;
    const LayerPlayback* playback = layerAt(layer);
    return playback ? playback->state().name : none;
}

float Animator::normalizedTime(int layer) const {
    const LayerPlayback* playback = layerAt(layer);
    return playback ? playback->normalizedTime() : 0.0f;
}

void Animator::setSpeed(float speed) {
    speed_ = std::max(speed, 0.0f);
}

void Animator::update(float deltaTime) {
    const float seconds = deltaTime * speed_;
    // The frame's motion belongs to the state that played it, before any transition.
    const Vec3 local = rootDisplacement(seconds);
    for (auto& layer : layers_) {
        // Time advances before transitions are tested, so an exit time reached in this frame can
        // fire in it. The layers share values_ and are asked in order, so a trigger used up by one
        // layer is unset for those after it.
        layer.advance(seconds);
        layer.takeTransition(values_);
    }
    deltaPosition_ = transform().rotation() * local;
    ++revision_;
}

void Animator::collectPlays(std::size_t layer, std::vector<ClipPlay>& out) const {
    // A layer out of range adds nothing and, unlike in layerAt(), logs nothing.
    if (layer < layers_.size()) {
        layers_[layer].collectPlays(values_, out);
    }
}

void Animator::deliverRootMotion() {
    if (!applyRootMotion_) {
        return;
    }
    // Hooks may add components to the object; those wait for the next frame.
    const auto& components = object().components();
    const std::size_t count = components.size();
    // The size is read again on each turn to keep the index valid should a hook shorten the list.
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component& component = *components[i];
        // The loop goes on after a component has taken the motion, so several may act on the same
        // displacement.
        if (&component != this && Lifecycle::rootMotion(component, *this)) {
            rootMotionTakenOver_ = true;
        }
    }
    // A hook may have ended this animator's life, so that is tested before the transform is
    // touched.
    if (!rootMotionTakenOver_ && alive()) {
        transform().setPosition(transform().position() + deltaPosition_);
    }
}

void Animator::onEnable() {
    if (auto* module = engine().findModule<AnimationModule>()) {
        module->add(*this);
    }
}

void Animator::onDisable() {
    if (auto* module = engine().findModule<AnimationModule>()) {
        module->remove(*this);
    }
}

// Checks for a controller, then the name, then the kind. Only getBool() passes triggerAllowed;
// setBool() does not, so it cannot set a trigger.
int Animator::lookUp(std::string_view name, Kind kind, bool triggerAllowed) const {
    const AnimatorController* controller = asset_.controller.get();
    if (!controller) {
        warnOnce("has no controller, so no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    const int index = controller->findParameter(name);
    if (index < 0) {
        warnOnce("no parameter \"" + std::string(name) + "\" in " + controller->source());
        return -1;
    }
    const Kind actual = controller->parameters()[std::size_t(index)].kind;
    if (actual != kind && !(triggerAllowed && actual == Kind::Trigger)) {
        warnOnce("\"" + std::string(name) + "\" is a " + std::string(toString(actual)) + " parameter in " +
                 controller->source() + ", not a " + std::string(toString(kind)));
        return -1;
    }
    return index;
}

const LayerPlayback* Animator::layerAt(int layer) const {
    if (layer >= 0 && std::size_t(layer) < layers_.size()) {
        return &layers_[std::size_t(layer)];
    }
    if (!asset_.controller) {
        warnOnce("has no controller, so no layer " + std::to_string(layer));
    } else {
        warnOnce("has no layer " + std::to_string(layer) + " (" + asset_.controller->source() + " has " +
                 std::to_string(layers_.size()) + ")");
    }
    return nullptr;
}

void Animator::warnOnce(const std::string& problem) const {
    // The whole text is the key, so two different problems with one parameter are both logged. The
    // message needs the object's path, hence the test for being attached.
    if (warned_.insert(problem).second && attached()) {
        log().warning("Animator on \"" + object().path() + "\": " + problem + "; ignored");
    }
}

// A scaledBy below 0 means the velocity is used unscaled. Otherwise the parameter is clamped
// first: velocity (0, 0, 2), a value of 1.5 held within [0, 1] and 0.1 seconds give (0, 0, 0.2).
Vec3 Animator::rootDisplacement(float seconds) const {
    if (layers_.empty()) {
        return Vec3(0.0f);
    }
    const auto& motion = layers_.front().state().rootMotion;
    if (!motion) {
        return Vec3(0.0f);
    }
    const float blend = motion->scaledBy < 0
                            ? 1.0f
                            : std::clamp(values_[std::size_t(motion->scaledBy)], motion->min, motion->max);
    return motion->velocity * (blend * seconds);
}

} // namespace engine
