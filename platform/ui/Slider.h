#pragma once
// A slider: a value held within minValue..maxValue (whole numbers only, when asked), changed by
// dragging along it or from code. onValueChanged is raised with the new value whenever it changes
// through setValue or a drag, never when it stays the same.
//
// Its fill rect and handle rect, when set, follow the value: the fill's anchors span from the start
// to the value, the handle is anchored at the value. A drag measures along the handle's parent (the
// slide area), else the fill's parent, else the slider's own rectangle.
//
// The value field read from a scene file is taken as it is and held within the range when read, so
// the order of the keys does not matter; once the slider is live, setting the field (a QA script)
// works as setValue does, event included.

#include "platform/ui/NamedEnumField.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void describe(TypeBuilder<Slider>& type);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    EventOf<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void setMinValue(float min);
    void setMaxValue(float max);
    void setWholeNumbers(bool whole);

    float value() const { return held(value_); }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // The value as a fraction of the range, 0 at minValue.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void pointerDown(const PointerEvent& event) override;
    void pointerDrag(const PointerEvent& event) override;

protected:
    void onEnable() override;

private:
    float held(float value) const;
    void setFromField(float value);
    void followPointer(const PointerEvent& event);
    RectTransform* slideArea() const;
    bool vertical() const;
    bool reversed() const;
    void showValue();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

inline constexpr std::array<std::string_view, 4> kSliderDirectionNames = {"leftToRight", "rightToLeft",
                                                                          "bottomToTop", "topToBottom"};
template <>
struct FieldTraits<Slider::Direction> : NamedEnumField<Slider::Direction, kSliderDirectionNames> {};

} // namespace engine
