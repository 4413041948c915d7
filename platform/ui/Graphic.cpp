/*
 * Finds a graphic's rectangle by a checked cast of its object's transform.
 */
#include "platform/ui/Graphic.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

} // namespace engine
