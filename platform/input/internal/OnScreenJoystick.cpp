/*
 * Turns the pointer's position into a deflection, which show() stores, sends to both axes and
 * gives to the knob.
 */
#include "internal/OnScreenJoystick.h"

#include "platform/engine/SceneObject.h"

namespace engine {

void OnScreenJoystick::describe(TypeBuilder<OnScreenJoystick>& type) {
    SE_FIELD(type, movementRange);
    SE_FIELD(type, horizontalAxis);
    SE_FIELD(type, verticalAxis);
    SE_FIELD(type, knob);
}

void OnScreenJoystick::pointerDown(const PointerEvent& event) {
    follow(event);
}

void OnScreenJoystick::pointerDrag(const PointerEvent& event) {
    follow(event);
}

void OnScreenJoystick::pointerUp(const PointerEvent&) {
    show(Vec2(0.0f));
}

void OnScreenJoystick::onDisable() {
    // The base class releases the source, but the stored deflection and the knob are reset only
    // here.
    show(Vec2(0.0f));
    OnScreenControl::onDisable();
}

void OnScreenJoystick::follow(const PointerEvent& event) {
    const auto* rect = dynamic_cast<const RectTransform*>(&transform());
    const auto point = rect ? rect->localPointOf(event.ray) : std::nullopt;
    // Without a point on the rectangle's plane the last deflection stays; a range of 0 would
    // divide by zero.
    if (!point || movementRange <= 0.0f) {
        return;
    }
    // With a range of 50, a pointer 30 right and 40 up gives (0.6, 0.8); 100 right gives (2, 0),
    // shortened to (1, 0).
    Vec2 deflection = (*point - rect->rect().center()) / movementRange;
    if (glm::length(deflection) > 1.0f) {
        deflection = glm::normalize(deflection);
    }
    show(deflection);
}

void OnScreenJoystick::show(Vec2 deflection) {
    deflection_ = deflection;
    source().setAxis(horizontalAxis, deflection.x);
    source().setAxis(verticalAxis, deflection.y);
    if (RectTransform* shown = knob.get()) {
        shown->setAnchoredPosition(deflection * movementRange);
    }
}

} // namespace engine
