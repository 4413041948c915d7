#pragma once
// The plain text label.

#include "platform/ui/TextGraphic.h"

namespace engine {

class Text : public TextGraphic {
public:
    static void describe(TypeBuilder<Text>& type);

    float lineSpacing = 1.0f; // times the font's own line height
};

} // namespace engine
