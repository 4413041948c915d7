#pragma once
// A picture on a canvas: a sprite (or a shape the renderer knows by name) in a colour, optionally
// filled only in part, as countdown bars, loading bars and radial timers are.
//
// Fill: fillAmount is held within 0..1 whatever is set. Horizontal fills run from the left (or from
// the right with fillOrigin "right"); vertical ones from the bottom (or from the top with "top");
// radial 360 fills sweep about the centre from the fill origin (bottom, right, top or left),
// clockwise on screen unless fillClockwise is false. With fillMethod "none" the whole picture shows.

#include "platform/ui/Graphic.h"
#include "platform/ui/NamedEnumField.h"

#include <string>
#include <vector>

namespace engine {

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    enum class FillOrigin { Bottom, Right, Top, Left };

    static void describe(TypeBuilder<Image>& type);

    std::string sprite; // sprite or shape name
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    // The part of the picture that shows, as a polygon in fractions of the rectangle (0..1 on both
    // axes), counter-clockwise. A radial fill is a fan about its first point, the centre. Empty when
    // nothing shows.
    std::vector<Vec2> fillShape() const;

private:
    std::vector<Vec2> linearFillShape() const;
    std::vector<Vec2> radialFillShape() const;

    float fillAmount_ = 1.0f;
};

inline constexpr std::array<std::string_view, 4> kFillMethodNames = {"none", "horizontal", "vertical",
                                                                     "radial360"};
inline constexpr std::array<std::string_view, 4> kFillOriginNames = {"bottom", "right", "top", "left"};
template <> struct FieldTraits<Image::FillMethod> : NamedEnumField<Image::FillMethod, kFillMethodNames> {};
template <> struct FieldTraits<Image::FillOrigin> : NamedEnumField<Image::FillOrigin, kFillOriginNames> {};

} // namespace engine
