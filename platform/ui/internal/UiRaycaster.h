#pragma once
// Finds what a pointer is over: the topmost graphic that catches pointers, in the order canvases are
// drawn (see Canvas.h), and the handler that takes a press on it.

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <optional>
#include <vector>

namespace engine {

struct UiHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Ray ray; // the pointer's ray into that canvas
};

class UiRaycaster {
public:
    // The topmost graphic with raycastTarget set whose rectangle holds the point, of the canvases
    // given in drawing order. Inactive objects and disabled graphics are never hit.
    static std::optional<UiHit> topmost(const std::vector<Canvas*>& canvases, Vec2 screenPoint,
                                        Vec2 screenSize);
    // The first active and enabled pointer handler on the graphic's object or above it, up to its
    // root canvas; null when the graphic only blocks.
    static Component* handlerFor(const Graphic& graphic);
};

} // namespace engine
