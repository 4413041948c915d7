#pragma once
// Where the user-interface draw list gets a label's text as a picture: the renderer's cache of text
// textures, or a stand-in in tests.

#include "platform/engine/Math.h"
#include "platform/ui/TextGraphic.h"

#include <optional>
#include <string>

namespace engine {

struct TextRequest {
    std::string text;
    std::string font;
    int pixelSize = 0;
    int wrapWidth = 0; // in pixels; 0 keeps every line whole
    TextGraphic::Alignment alignment = TextGraphic::Alignment::UpperLeft;

    friend bool operator==(const TextRequest&, const TextRequest&) = default;
};

struct TextImage {
    unsigned texture = 0;
    Vec2 pixelSize{0.0f}; // the picture's width and height
};

class TextSource {
public:
    virtual ~TextSource() = default;
    // Nothing when the text cannot be drawn (no font); the label is then left out.
    virtual std::optional<TextImage> image(const TextRequest& request) = 0;
};

} // namespace engine
