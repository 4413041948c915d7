/*
 * Keeps a number within a range, turns pointer positions into that number, and moves the anchors
 * of up to two rectangles to show it. A press or drag runs from followPointer through
 * setNormalizedValue and setValue to setValueWithoutNotify, which stores the number and calls
 * showValue. Changing a limit or the rounding redraws without raising the event.
 */
#include "platform/ui/Slider.h"

#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::describe(TypeBuilder<Slider>& type) {
    describeSelectable(type);
    type.property("minValue", &Slider::minValue, &Slider::setMinValue);
    type.property("maxValue", &Slider::maxValue, &Slider::setMaxValue);
    type.property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers);
    type.property("value", &Slider::value, &Slider::setFromField);
    SE_FIELD(type, direction);
    SE_FIELD(type, fillRect);
    SE_FIELD(type, handleRect);
    SE_FIELD(type, onValueChanged);
}

// The limits may come in either order: min 10 and max 0 still clamp to 0..10. NaN is replaced
// first, because a clamp made of comparisons would not catch it.
float Slider::held(float value) const {
    const float low = std::min(min_, max_);
    const float high = std::max(min_, max_);
    if (std::isnan(value)) {
        value = low;
    }
    value = math::clamp(value, low, high);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::setMinValue(float min) {
    min_ = min;
    showValue();
}

void Slider::setMaxValue(float max) {
    // value_ itself stays: a stored 0.8 reads as 0.5 while max is 0.5, and as 0.8 again once max
    // is back at 1.
    max_ = max;
    showValue();
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    showValue();
}

void Slider::setValue(float value) {
    // Held values are compared, so asking for 5 on a 0..1 slider already at 1 raises nothing.
    const float before = this->value();
    setValueWithoutNotify(value);
    if (this->value() != before) {
        onValueChanged.raise(this->value());
    }
}

void Slider::setValueWithoutNotify(float value) {
    value_ = held(value);
    showValue();
}

void Slider::setFromField(float value) {
    if (object().live()) {
        setValue(value);
    } else {
        // Holding it here would cut a 5 read before its maxValue of 10 to the default limit of 1.
        value_ = value;
    }
}

float Slider::normalizedValue() const {
    return max_ == min_ ? 0.0f : (value() - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float fraction) {
    setValue(min_ + (max_ - min_) * math::clamp01(fraction));
}

void Slider::pointerDown(const PointerEvent& event) {
    // The base goes first, since followPointer does nothing unless pressed() is true.
    Selectable::pointerDown(event);
    followPointer(event);
}

void Slider::pointerDrag(const PointerEvent& event) {
    followPointer(event);
}

void Slider::onEnable() {
    Selectable::onEnable();
    showValue();
}

bool Slider::vertical() const {
    return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

RectTransform* Slider::slideArea() const {
    for (const Ref<RectTransform>* part : {&handleRect, &fillRect}) {
        if (RectTransform* t = part->get()) {
            if (auto* area = dynamic_cast<RectTransform*>(t->parent())) {
                return area;
            }
        }
    }
    return dynamic_cast<RectTransform*>(&transform());
}

void Slider::followPointer(const PointerEvent& event) {
    if (!pressed()) {
        return;
    }
    RectTransform* area = slideArea();
    const auto point = area ? area->localPointOf(event.ray) : std::nullopt;
    if (!point) {
        return;
    }
    const Rect r = area->rect();
    const int axis = vertical() ? 1 : 0;
    if (r.size[axis] <= 0.0f) {
        return;
    }
    // With r.min at -50 and a size of 100, a point at 25 gives 0.75, or 0.25 when reversed. Points
    // past the ends are clamped by setNormalizedValue.
    const float fraction = ((*point)[axis] - r.min[axis]) / r.size[axis];
    setNormalizedValue(reversed() ? 1.0f - fraction : fraction);
}

void Slider::showValue() {
    const int axis = vertical() ? 1 : 0;
    const float at = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vec2 low = fill->anchorMin();
        Vec2 high = fill->anchorMax();
        // At a quarter of the range the fill spans 0 to 0.25, or 0.75 to 1 when reversed. The
        // other axis keeps its anchors.
        low[axis] = reversed() ? at : 0.0f;
        high[axis] = reversed() ? 1.0f : at;
        fill->setAnchorMin(low);
        fill->setAnchorMax(high);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 low = handle->anchorMin();
        Vec2 high = handle->anchorMax();
        low[axis] = at;
        high[axis] = at;
        handle->setAnchorMin(low);
        handle->setAnchorMax(high);
    }
}

} // namespace engine
