#pragma once
// Base of everything a canvas draws (images and labels): a colour with alpha, whether it catches
// pointers, and a tint that a button or slider using it as its target sets for its pressed and
// disabled looks. The renderer draws drawnColor(), the colour times the tint, so game code that sets
// the colour (a fade's alpha) and the tint never overwrite each other.
//
// A graphic takes part only on an object with a rect transform below a canvas. Transparent graphics
// still catch pointers when raycastTarget is set: an invisible blocker is a graphic with alpha 0.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Graphic : public Component {
public:
    Vec4 color{1.0f};
    bool raycastTarget = true;

    Vec4 tint() const { return tint_; }
    void setTint(Vec4 tint) { tint_ = tint; }
    Vec4 drawnColor() const { return color * tint_; }

    // Null when the object has a plain transform.
    RectTransform* rectTransform() const;

protected:
    template <class T> static void describeGraphic(TypeBuilder<T>& type) {
        SE_FIELD(type, color);
        SE_FIELD(type, raycastTarget);
    }

private:
    Vec4 tint_{1.0f};
};

} // namespace engine
