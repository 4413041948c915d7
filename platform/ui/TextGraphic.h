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
}

} // namespace engine
