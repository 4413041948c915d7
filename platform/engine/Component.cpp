/*
 * Switches a component on and off and hands routines, delayed calls and removal to the engine,
 * reached through object_. Most of these calls dereference object_ unchecked, so the component
 * must be attached first; setEnabled, isActiveAndEnabled and typeName also work before that.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

void Component::onRootMotion(Animator&) {
    // Leaves a mark instead of returning a value, since an override that takes the motion simply
    // never sets it.
    declinedRootMotion_ = true;
}

Transform& Component::transform() const {
    return object_->transform();
}

Engine& Component::engine() const {
    return object_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The flag is already stored, so a component on an inactive or not yet live object keeps the
    // new setting without any hook running now.
    if (!object_ || !object_->live() || !object_->activeInHierarchy() || !alive()) {
        return;
    }
    if (enabled) {
        Lifecycle::activate(*this);
    } else {
        Lifecycle::deactivate(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

std::string Component::typeName() const {
    // An unregistered type has no TypeInfo, so its name comes from the C++ runtime type.
    return typeInfo_ ? typeInfo_->name : detail::typeNameOf(typeid(*this));
}

Time& Component::time() const {
    return engine().time();
}
Log& Component::log() const {
    return engine().log();
}
Random& Component::random() const {
    return engine().random();
}
SceneManager& Component::scenes() const {
    return engine().scenes();
}

RoutineId Component::startRoutine(Routine routine) {
    return engine().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    engine().scheduler().stop(id);
}

void Component::invokeLater(std::string_view operation, float seconds) {
    const OperationInfo* op = typeInfo_ ? typeInfo_->findOperation(operation) : nullptr;
    if (!op) {
        engine().reportError(this, "invokeLater",
                             "no operation named \"" + std::string(operation) + "\" to call later on " +
                                 typeName());
        return;
    }
    // A delayed call has no value to pass, so an operation that expects one is refused here rather
    // than when it falls due.
    if (op->argument != ArgKind::None) {
        engine().reportError(this, "invokeLater",
                             '"' + std::string(operation) +
                                 "\" takes an argument and cannot be called later");
        return;
    }
    engine().scheduler().invokeLater(*this, *op, seconds);
}

void Component::cancelInvoke(std::string_view operation) {
    engine().scheduler().cancelInvoke(*this, operation);
}

bool Component::isInvoking(std::string_view operation) const {
    return engine().scheduler().isInvoking(*this, operation);
}

void Component::destroy() {
    engine().destroy(*this);
}

} // namespace engine
