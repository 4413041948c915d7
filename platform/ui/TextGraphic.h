#pragma once
// What the two kinds of label have in common: the text and how it is set. Text (the plain label) and
// MeshText (the mesh label of the text-rendering package) are distinct component types built on it,
// so code that only needs the text looks up a TextGraphic and serves both; code that must tell them
// apart asks for the type it wants. Both register the field "text" (QA scripts read it).

#include "platform/ui/Graphic.h"
#include "platform/ui/NamedEnumField.h"

#include <string>

namespace engine {

class TextGraphic : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    std::string text;
    std::string font = "DejaVuSans";
    float fontSize = 14.0f;
    Alignment alignment = Alignment::UpperLeft;
    // Readable on sky, snow and walls alike: a ring outlineWidth canvas units wide in outlineColor
    // around every glyph, and beneath the text a copy of it (outline included) in shadowColor,
    // shadowOffset canvas units away (x right, y up). A width of 0 and an offset of [0, 0] draw neither.
    float outlineWidth = 0.0f;
    Vec4 outlineColor{0.07f, 0.1f, 0.2f, 0.9f};
    Vec2 shadowOffset{0.0f};
    Vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.45f};

protected:
    template <class T> static void describeText(TypeBuilder<T>& type);
};

inline constexpr std::array<std::string_view, 9> kAlignmentNames = {
    "upperLeft",   "upperCenter", "upperRight",  "middleLeft", "middleCenter",
    "middleRight", "lowerLeft",   "lowerCenter", "lowerRight"};
template <>
struct FieldTraits<TextGraphic::Alignment> : NamedEnumField<TextGraphic::Alignment, kAlignmentNames> {};

template <class T> void TextGraphic::describeText(TypeBuilder<T>& type) {
    describeGraphic(type);
    SE_FIELD(type, text);
    SE_FIELD(type, font);
    SE_FIELD(type, fontSize);
    SE_FIELD(type, alignment);
    SE_FIELD(type, outlineWidth);
    SE_FIELD(type, outlineColor);
    SE_FIELD(type, shadowOffset);
    SE_FIELD(type, shadowColor);
}

} // namespace engine
