#pragma once
// The text-rendering package's label, drawn from glyph meshes: the same text operations as the plain
// label, with the spacing and wrapping controls of that package.

#include "platform/ui/TextGraphic.h"

namespace engine {

class MeshText : public TextGraphic {
public:
    static void describe(TypeBuilder<MeshText>& type);

    // Extra space between neighbouring characters in hundredths of the font size (10 adds a tenth of
    // the size after every character but a line's last; below 0 draws them closer).
    float characterSpacing = 0.0f;
    bool wordWrapping = true;

    // The extra space in pixels, at `pixelsPerUnit` screen pixels to a canvas unit.
    float characterSpacingPixels(float pixelsPerUnit) const {
        return characterSpacing * 0.01f * fontSize * pixelsPerUnit;
    }
};

} // namespace engine
