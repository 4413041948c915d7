#pragma once
// The transform of user-interface objects: a rectangle placed relative to its parent's rectangle.
//
// - The anchors (anchorMin, anchorMax) are fractions of the parent's rectangle. Where they coincide
//   the element keeps the size sizeDelta; where they differ it stretches with the parent, and
//   sizeDelta is what it adds to the span between them.
// - The pivot is a fraction of the element's own rectangle: the point it is placed, turned and
//   scaled about.
// - anchoredPosition is where the pivot stands relative to the anchor point, the point between the
//   anchors weighted by the pivot.
//
// The base transform's local position stays the truth, so moving the object through position() or
// localPosition() moves its anchoredPosition with it, and nesting, rotation and scale work as for
// any transform (a label on a turning wheel turns with it). When a rectangle changes size or its
// anchors or pivot change, the element and everything below it keep their anchoredPositions: an
// element pinned to the right edge of the screen stays there when the screen widens.
//
// A rect transform whose parent has a plain transform (or that has no parent) sees a parent
// rectangle of size zero at the parent's origin. Scene files give one with the "rect" key:
//   "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//            "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}

#include "platform/engine/FieldReader.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Ray.h"
#include "platform/ui/Rect.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class TypeRegistry;

class RectTransform : public Transform {
public:
    explicit RectTransform(SceneObject& owner);

    // Registers the "rect" transform kind of scene files.
    static void registerKind(TypeRegistry& registry);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 anchor);
    void setAnchorMax(Vec2 anchor);
    void setPivot(Vec2 pivot);
    void setSizeDelta(Vec2 size);

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);

    // The rectangle in this transform's own plane, relative to the pivot.
    Rect rect() const;
    // World positions of the corners: lower left, upper left, upper right, lower right.
    std::array<Vec3, 4> worldCorners() const;
    // Where the ray crosses this rectangle's plane, in the coordinates of rect() (also outside the
    // rectangle, for drags). Nothing when the ray runs along the plane, starts beyond it or the
    // rectangle has no area in the world (a scale of zero).
    std::optional<Vec2> localPointOf(const Ray& ray) const;

    Json toJson() const;
    void readJson(const Json& value, FieldReader& reader);

private:
    RectTransform* parentRectTransform() const;
    Vec2 anchorReference() const;
    void collectLayout(std::vector<std::pair<RectTransform*, Vec2>>& out);
    // Runs a change of size, anchors or pivot, keeping the anchoredPosition of this element and of
    // every element below it.
    template <class Change> void keepingLayout(Change change);

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f};
};

} // namespace engine
