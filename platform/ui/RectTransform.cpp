/*
 * Places user-interface rectangles inside their parents' rectangles. Only the anchors, pivot and
 * size delta are stored. The rectangle is worked out on demand by walking up the parents, and the
 * anchored position is the local position less a reference point in the parent's rectangle.
 * Because that reference moves when a layout value changes, the setters and readJson go through
 * keepingLayout, which records the anchored positions, makes the change and then puts them back.
 * Pointer rays are mapped into the same plane through the world corners.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// readJson refuses a key that is not listed here, so a new one has to be added here as well as in
// the reading and writing code.
constexpr std::array<std::string_view, 5> kKeys = {"anchorMin", "anchorMax", "pivot", "sizeDelta",
                                                   "anchoredPosition"};

Vec2 readPair(const Json& value, std::string_view key, FieldReader& reader) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        reader.fail("\"" + std::string(key) + "\" expects [x, y], got " + describeJsonType(value));
    }
    return {detail::readNumber(value[0], reader), detail::readNumber(value[1], reader)};
}

Json pair(Vec2 v) {
    return Json::array({v.x, v.y});
}

} // namespace

RectTransform::RectTransform(SceneObject& owner) : Transform(owner) {}

void RectTransform::registerKind(TypeRegistry& registry) {
    registry.addTransformKind(
        TransformKind{"rect", [](SceneObject& object) { return std::make_unique<RectTransform>(object); },
                      [](Transform& t, const Json& value, FieldReader& reader) {
                          // The casts for reading and writing are unchecked and rely on being
                          // handed a RectTransform; the last function of the kind is the one that
                          // tests for it.
                          static_cast<RectTransform&>(t).readJson(value, reader);
                      },
                      [](const Transform& t) { return static_cast<const RectTransform&>(t).toJson(); },
                      [](const Transform& t) { return dynamic_cast<const RectTransform*>(&t) != nullptr; }});
}

RectTransform* RectTransform::parentRectTransform() const {
    return dynamic_cast<RectTransform*>(parent());
}

// In an 800 by 600 parent, anchors (0, 0) and (1, 1) with a size delta of (-20, -20) give 780 by
// 580; a centred pivot puts the lower-left corner at (-390, -290). Nothing is cached, so a
// parent's new size counts at once.
Rect RectTransform::rect() const {
    const RectTransform* p = parentRectTransform();
    const Vec2 parentSize = p ? p->rect().size : Vec2(0.0f);
    const Vec2 size = sizeDelta_ + parentSize * (anchorMax_ - anchorMin_);
    return Rect{-pivot_ * size, size};
}

// The result is relative to the parent's pivot, the origin of this element's local position. In a
// parent 800 wide with a centred pivot, both anchors at x = 1 give 400, while anchors 0 and 1 with
// a pivot of 0.25 give -200.
Vec2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRectTransform();
    const Rect parentRect = p ? p->rect() : Rect{};
    const Vec2 low = parentRect.min + parentRect.size * anchorMin_;
    const Vec2 high = parentRect.min + parentRect.size * anchorMax_;
    return low + (high - low) * pivot_;
}

Vec2 RectTransform::anchoredPosition() const {
    return Vec2(localPosition()) - anchorReference();
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    const Vec2 at = anchorReference() + position;
    setLocalPosition({at.x, at.y, localPosition().z});
}

// Lists this element before its descendants. The walk stops at a child with a plain transform:
// rectangles below it see a parent of size zero, so a change up here cannot shift their anchor
// points.
void RectTransform::collectLayout(std::vector<std::pair<RectTransform*, Vec2>>& out) {
    out.emplace_back(this, anchoredPosition());
    for (std::size_t i = 0; i < childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&this->child(i))) {
            child->collectLayout(out);
        }
    }
}

// The positions must be read before the change, as afterwards the same local position would yield
// a different anchored one. If a centred parent grows from 800 to 1000 wide, a child 50 inside its
// right edge moves from local x 350 to 450.
template <class Change> void RectTransform::keepingLayout(Change change) {
    std::vector<std::pair<RectTransform*, Vec2>> kept;
    collectLayout(kept);
    change();
    // Parents come first, so each child is placed in its parent's final rectangle.
    for (auto& [element, position] : kept) {
        element->setAnchoredPosition(position);
    }
}

void RectTransform::setAnchorMin(Vec2 anchor) {
    keepingLayout([&] { anchorMin_ = anchor; });
}

void RectTransform::setAnchorMax(Vec2 anchor) {
    keepingLayout([&] { anchorMax_ = anchor; });
}

void RectTransform::setPivot(Vec2 pivot) {
    keepingLayout([&] { pivot_ = pivot; });
}

void RectTransform::setSizeDelta(Vec2 size) {
    // An unchanged size skips the walk over the whole subtree.
    if (size != sizeDelta_) {
        keepingLayout([&] { sizeDelta_ = size; });
    }
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const glm::mat4 toWorld = localToWorldMatrix();
    auto corner = [&](float x, float y) { return Vec3(toWorld * Vec4(x, y, 0.0f, 1.0f)); };
    const Vec2 high = r.max();
    return {corner(r.min.x, r.min.y), corner(r.min.x, high.y), corner(high.x, high.y),
            corner(high.x, r.min.y)};
}

// Intersects the ray with the plane of the world corners, then expresses the hit as shares u and v
// of the two edges. Scale and rotation drop out that way: u = v = 0.5 is the middle of rect()
// however the element is turned.
std::optional<Vec2> RectTransform::localPointOf(const Ray& ray) const {
    const Rect r = rect();
    if (r.width() <= 0.0f || r.height() <= 0.0f) {
        return std::nullopt;
    }
    const auto corners = worldCorners();
    const Vec3 alongX = corners[3] - corners[0];
    const Vec3 alongY = corners[1] - corners[0];
    const Vec3 normal = glm::cross(alongX, alongY);
    const float facing = glm::dot(ray.direction, normal);
    // Scaling by both lengths makes the limit depend on the angle and not on the sizes. The
    // negated test also turns away NaN.
    if (!(std::fabs(facing) > 1e-6f * glm::length(normal) * glm::length(ray.direction))) {
        return std::nullopt; // along the plane, or no area in the world
    }
    // Counted in lengths of ray.direction, which need not be a unit vector; a negative value puts
    // the plane behind the origin.
    const float distance = glm::dot(corners[0] - ray.origin, normal) / facing;
    if (distance < 0.0f) {
        return std::nullopt;
    }
    // Solve hit - corner = u * alongX + v * alongY; the edges need not be at right angles.
    const Vec3 offset = ray.origin + ray.direction * distance - corners[0];
    const float xx = glm::dot(alongX, alongX);
    const float xy = glm::dot(alongX, alongY);
    const float yy = glm::dot(alongY, alongY);
    // Equals the squared length of normal, which the facing test has already found not to be zero.
    const float determinant = xx * yy - xy * xy;
    const float ox = glm::dot(offset, alongX);
    const float oy = glm::dot(offset, alongY);
    const float u = (yy * ox - xy * oy) / determinant;
    const float v = (xx * oy - xy * ox) / determinant;
    return r.min + Vec2(u * r.width(), v * r.height());
}

Json RectTransform::toJson() const {
    return Json{{"anchorMin", pair(anchorMin_)},
                {"anchorMax", pair(anchorMax_)},
                {"pivot", pair(pivot_)},
                {"sizeDelta", pair(sizeDelta_)},
                {"anchoredPosition", pair(anchoredPosition())}};
}

void RectTransform::readJson(const Json& value, FieldReader& reader) {
    if (!value.is_object()) {
        reader.fail(
            "expected {\"anchorMin\", \"anchorMax\", \"pivot\", \"sizeDelta\", \"anchoredPosition\"}, got " +
            describeJsonType(value));
    }
    for (const auto& [key, v] : value.items()) {
        if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
            reader.fail("a rect has anchorMin, anchorMax, pivot, sizeDelta and anchoredPosition, not \"" +
                        key + "\"");
        }
    }
    // A key left out keeps its current value, so a partial rect changes just what it names.
    auto valueOr = [&](std::string_view key, Vec2 current) {
        const std::string name(key);
        return value.contains(name) ? readPair(value[name], key, reader) : current;
    };
    // Anchors and pivot first: the anchored position is measured from the anchor point they give.
    // Children exist already when a template's object is given a rect of its own; they stay put.
    const Vec2 position = valueOr("anchoredPosition", anchoredPosition());
    keepingLayout([&] {
        anchorMin_ = valueOr("anchorMin", anchorMin_);
        anchorMax_ = valueOr("anchorMax", anchorMax_);
        pivot_ = valueOr("pivot", pivot_);
        sizeDelta_ = valueOr("sizeDelta", sizeDelta_);
    });
    // keepingLayout has just restored the old anchored position, so the one read from the file has
    // to be applied after it.
    setAnchoredPosition(position);
}

} // namespace engine
