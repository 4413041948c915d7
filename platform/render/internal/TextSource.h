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
    float lineSpacing = 1.0f;      // times the font's own line height
    int outlinePixels = 0;         // the outline ring's width; the picture grows by as much each side
    float characterSpacing = 0.0f; // extra pixels after every character but a line's last

    friend bool operator==(const TextRequest&, const TextRequest&) = default;
};

// Two channels: the glyphs' coverage, and their outline's (the glyphs grown by the outline width).
struct TextImage {
    unsigned texture = 0;
    Vec2 pixelSize{0.0f}; // the picture's width and height, outline margins included
    float margin = 0.0f;  // pixels of outline room on each side, beyond the text's own box
    // Where the picture lies in the texture, which it may share with other texts: the texture
    // coordinates of its top-left corner, and its size in them.
    Vec2 uvMin{0.0f};
    Vec2 uvSize{1.0f};
};

class TextSource {
public:
    virtual ~TextSource() = default;
    // Nothing when the text cannot be drawn (no font); the label is then left out.
    virtual std::optional<TextImage> image(const TextRequest& request) = 0;
};

} // namespace engine
