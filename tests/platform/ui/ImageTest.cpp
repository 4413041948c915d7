/*
 * Checks the range an image's fill amount is held to and the polygon that shows the filled part.
 * Shapes are given in a unit square with (0, 0) at the lower left, and their points run
 * anticlockwise even when the fill itself goes clockwise. Radial shapes start with the centre and
 * then follow the square's edge.
 */
#include "UiFixture.h"

#include "platform/engine/FieldReader.h"

#include <cmath>
#include <limits>

using namespace uitest;
using engine::Image;

namespace {

TEST(ImageFill, AmountIsHeldWithinZeroAndOne) {
    const struct {
        float set;
        float held;
    } cases[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {1.5f, 1.0f},
                 {0.0f, 0.0f}, {1.0f, 1.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    const engine::TypeInfo& type = engine::TypeRegistry::global().add<Image>();
    engine::PlaceReader reader("test");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        Image image;
        image.setFillAmount(c.set);
        // An exact comparison also catches a stored NaN, which equals nothing, not even itself.
        EXPECT_EQ(image.fillAmount(), c.held);
        // The scene file and QA scripts go through the same rule.
        Image fromFile;
        // JSON has no way to write NaN, so that case goes through the setter alone.
        if (!std::isnan(c.set)) {
            type.findField("fillAmount")->read(fromFile, engine::Json(c.set), reader);
            EXPECT_EQ(fromFile.fillAmount(), c.held);
        }
    }
}

struct ShapeCase {
    const char* name;
    Image::FillMethod method;
    Image::FillOrigin origin;
    bool clockwise;
    // Counts for nothing with FillMethod::None: the first case sets 0.2 and still expects the
    // whole square.
    float amount;
    // A quarter clockwise from the bottom sweeps towards the left, so it covers the lower-left
    // quarter. A full turn lists its starting edge point twice, first and last, to close the ring.
    std::vector<Vec2> shape;
};

TEST(ImageFill, ShapeShowsTheFilledPart) {
    using M = Image::FillMethod;
    using O = Image::FillOrigin;
    const Vec2 c(0.5f);
    const ShapeCase cases[] = {
        {"whole picture", M::None, O::Bottom, true, 0.2f, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"nothing filled", M::Horizontal, O::Left, true, 0.0f, {}},
        {"horizontal from left", M::Horizontal, O::Left, true, 0.4f, {{0, 0}, {0.4f, 0}, {0.4f, 1}, {0, 1}}},
        {"horizontal from right",
         M::Horizontal,
         O::Right,
         true,
         0.4f,
         {{0.6f, 0}, {1, 0}, {1, 1}, {0.6f, 1}}},
        {"vertical from top", M::Vertical, O::Top, true, 0.25f, {{0, 0.75f}, {1, 0.75f}, {1, 1}, {0, 1}}},
        {"radial quarter clockwise from bottom",
         M::Radial360,
         O::Bottom,
         true,
         0.25f,
         {c, {0, 0.5f}, {0, 0}, {0.5f, 0}}},
        {"radial quarter anticlockwise from bottom",
         M::Radial360,
         O::Bottom,
         false,
         0.25f,
         {c, {0.5f, 0}, {1, 0}, {1, 0.5f}}},
        {"radial half clockwise from top",
         M::Radial360,
         O::Top,
         true,
         0.5f,
         {c, {0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}}},
        {"radial eighth clockwise from right", M::Radial360, O::Right, true, 0.125f, {c, {1, 0}, {1, 0.5f}}},
        {"radial full",
         M::Radial360,
         O::Left,
         true,
         1.0f,
         {c, {0, 0.5f}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5f}}},
    };
    for (const ShapeCase& k : cases) {
        SCOPED_TRACE(k.name);
        Image image;
        image.fillMethod = k.method;
        image.fillOrigin = k.origin;
        image.fillClockwise = k.clockwise;
        image.setFillAmount(k.amount);
        const std::vector<Vec2> shape = image.fillShape();
        // Must stop the test on a mismatch, as the loop below indexes both lists by the length of
        // one.
        ASSERT_EQ(shape.size(), k.shape.size());
        for (std::size_t i = 0; i < shape.size(); ++i) {
            expectNear(shape[i], k.shape[i], 1e-5f);
        }
    }
}

} // namespace
