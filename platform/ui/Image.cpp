/*
 * Turns an image's fill settings into the polygon that shows, in fractions of its rectangle.
 * fillShape picks the whole square, nothing, a linear strip or a radial fan, and reads the amount
 * that setFillAmount has already held within range. The fan is built from angles, which edgePoint
 * projects onto the border of the square.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kQuarterTurn = math::kPi / 2.0f;

// Where a line from the centre at this angle (radians, counter-clockwise from the right) leaves the
// unit square.
Vec2 edgePoint(float angle) {
    const Vec2 direction(std::cos(angle), std::sin(angle));
    // Dividing by the larger component stretches the direction until it touches a side: at 45
    // degrees both are about 0.707, so the point is the corner (1, 1).
    return Vec2(0.5f) + direction * (0.5f / std::max(std::fabs(direction.x), std::fabs(direction.y)));
}

float originAngle(Image::FillOrigin origin) {
    switch (origin) {
    case Image::FillOrigin::Right:
        return 0.0f;
    case Image::FillOrigin::Top:
        return kQuarterTurn;
    case Image::FillOrigin::Left:
        return 2.0f * kQuarterTurn;
    case Image::FillOrigin::Bottom:
        break;
    }
    return -kQuarterTurn;
}

std::vector<Vec2> quad(Vec2 low, Vec2 high) {
    return {low, {high.x, low.y}, high, {low.x, high.y}};
}

} // namespace

void Image::describe(TypeBuilder<Image>& type) {
    describeGraphic(type);
    SE_FIELD(type, sprite);
    SE_FIELD(type, fillMethod);
    SE_FIELD(type, fillOrigin);
    SE_FIELD(type, fillClockwise);
    type.property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
}

void Image::setFillAmount(float amount) {
    // A NaN kept here would fail the "<= 0" test in fillShape and end up in the vertices.
    fillAmount_ = std::isnan(amount) ? 0.0f : math::clamp01(amount);
}

std::vector<Vec2> Image::fillShape() const {
    if (fillMethod == FillMethod::None) {
        return quad(Vec2(0.0f), Vec2(1.0f));
    }
    if (fillAmount_ <= 0.0f) {
        return {};
    }
    return fillMethod == FillMethod::Radial360 ? radialFillShape() : linearFillShape();
}

// An origin that does not fit the method falls back to left or bottom. At 0.25 from the right the
// strip spans x from 0.75 to 1.
std::vector<Vec2> Image::linearFillShape() const {
    const float a = fillAmount_;
    if (fillMethod == FillMethod::Horizontal) {
        return fillOrigin == FillOrigin::Right ? quad({1.0f - a, 0.0f}, Vec2(1.0f))
                                               : quad(Vec2(0.0f), {a, 1.0f});
    }
    return fillOrigin == FillOrigin::Top ? quad({0.0f, 1.0f - a}, Vec2(1.0f)) : quad(Vec2(0.0f), {1.0f, a});
}

// A quarter fill clockwise from the bottom runs from -180 to -90 degrees and gives the centre, (0,
// 0.5), the corner (0, 0) and (0.5, 0).
std::vector<Vec2> Image::radialFillShape() const {
    const float start = originAngle(fillOrigin);
    const float sweep = fillAmount_ * 4.0f * kQuarterTurn;
    // Clockwise on screen is the way of falling angles; list the edge by rising angle either way.
    const float low = fillClockwise ? start - sweep : start;
    const float high = fillClockwise ? start : start + sweep;
    std::vector<Vec2> shape{Vec2(0.5f), edgePoint(low)};
    // Corners the sweep passes; one it starts or ends on is already an end point.
    constexpr float kFirstCorner = kQuarterTurn / 2.0f;
    constexpr float kSlack = 1e-5f;
    // Rounding down starts at a corner on or before low, so none inside the sweep is missed.
    for (float k = std::floor((low - kFirstCorner) / kQuarterTurn);; k += 1.0f) {
        const float corner = kFirstCorner + k * kQuarterTurn;
        if (corner >= high - kSlack) {
            break;
        }
        if (corner > low + kSlack) {
            shape.push_back(edgePoint(corner));
        }
    }
    shape.push_back(edgePoint(high));
    return shape;
}

} // namespace engine
