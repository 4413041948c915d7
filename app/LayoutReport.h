#pragma once
// What the screen shows, as the screenshot tests check it: every graphic drawn (active, enabled,
// not fully see-through unless it takes touches, of some size) on the canvases in drawing order,
// with its place in screen pixels (origin at the lower-left corner), its colour, and for labels
// their text, the height of their letters in pixels, whether they sit on a button and whether a
// later picture of at least half opacity (a window, a dimmer) covers them whole; touch targets
// (graphics that take presses for a button, slider or stick on their object) are marked, with the
// same "covered"; pictures that can cover so are marked "cover". One JSON object:
//   {"screen": [w, h], "graphics": [{"path", "kind": "image"|"text", "box": [x0, y0, x1, y1],
//                                    "color": [r, g, b, a], "text", "fontPixels", "button", "touch",
//                                    "covered", "cover"}]}

#include "platform/engine/Json.h"

namespace engine {
class Engine;
}

namespace app {

class LayoutReport {
public:
    static engine::Json describe(engine::Engine& engine);
};

} // namespace app
