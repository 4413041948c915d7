#pragma once
// The text-rendering package's label, drawn from glyph meshes: the same text operations as the plain
// label, with the spacing and wrapping controls of that package.

#include "platform/ui/TextGraphic.h"

namespace engine {

class MeshText : public TextGraphic {
public:
    static void describe(TypeBuilder<MeshText>& type);

    float characterSpacing = 0.0f; // extra space between characters, in font units
    bool wordWrapping = true;
};

} // namespace engine
