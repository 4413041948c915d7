/*
 * Checks how a box in the world becomes an area of shadow map texels, and which area must be
 * copied before moving casters are drawn. Both tests run through tables of cases. The covering
 * cases stand alone, while the copy steps share one ShadowRestore, so their order matters.
 */
#include "internal/ShadowRestore.h"
#include "TexelAreaPrinter.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Bounds;
using engine::ShadowRestore;
using engine::TexelArea;
using engine::Vec3;

Bounds box(Vec3 low, Vec3 high) {
    Bounds bounds;
    bounds.add(low);
    bounds.add(high);
    return bounds;
}

// The upper corner is exclusive: 0 to 100 spans a 100-texel map.
TexelArea area(int x0, int y0, int x1, int y1) {
    return {{x0, y0}, {x1, y1}};
}

TEST(ShadowRestoreTest, ABoxCoversTheTexelsItsCornersFallOnWithOneToSpare) {
    // A 100-texel map over 20 × 20 units: five texels a unit, the centre at texel 50.
    const glm::mat4 sun = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, -10.0f, 10.0f);
    struct Case {
        const char* what;
        Bounds world;
        TexelArea covered;
    };
    // Texel = 50 + 5 × unit, rounded outwards, widened by one and clipped to the map. So 0.1 to
    // 0.3 gives 50.5 to 51.5, then 50 to 52, then 49 to 53.
    const Case cases[] = {
        {"in the middle", box({-1, -1, 0}, {1, 1, 0}), area(44, 44, 56, 56)},
        {"between texels", box({0.1f, 0.1f, 0}, {0.3f, 0.3f, 0}), area(49, 49, 53, 53)},
        {"over the left edge", box({-12, -1, 0}, {-8, 1, 0}), area(0, 44, 11, 56)},
        {"outside the map", box({20, 0, 0}, {22, 1, 0}), TexelArea{}},
        {"nothing", Bounds{}, TexelArea{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShadowRestore::covering(c.world, sun, 100), c.covered) << c.what;
    }
}

TEST(ShadowRestoreTest, CopiesWhereTheMovingCastersWereAndAreAndWhereTheStillPictureChanged) {
    ShadowRestore restore;
    const TexelArea whole = area(0, 0, 100, 100);
    const TexelArea santa = area(10, 10, 20, 20);
    const TexelArea santaLater = area(15, 12, 25, 22);
    struct Step {
        const char* what;
        bool stillRedrawn;
        TexelArea stillRedrawnIn;
        TexelArea movingNow;
        TexelArea copied;
    };
    // Without a full redraw, the copy is the box around the last moving area, the present one and
    // any redrawn still area: x 10–20 and 15–25 give 10–25.
    const Step steps[] = {
        {"the picture holds nothing yet", false, {}, santa, whole},
        {"the caster moved on", false, {}, santaLater, area(10, 10, 25, 22)},
        {"the caster left: its last shadow is wiped", false, {}, TexelArea{}, santaLater},
        {"nothing moves", false, {}, TexelArea{}, TexelArea{}},
        {"the still casters were drawn again", true, {}, santa, whole},
        {"and after that only where it stands", false, {}, santa, santa},
        {"a house beside it was drawn again", false, area(30, 30, 40, 45), santa, area(10, 10, 40, 45)},
        {"and after that only where it stands", false, {}, santa, santa},
    };
    for (const Step& step : steps) {
        // Both notices must precede copyBefore, which uses them up: the step after a redraw copies
        // only the caster's area again.
        if (step.stillRedrawn) {
            restore.stillRedrawn();
        }
        restore.stillRedrawnIn(step.stillRedrawnIn);
        EXPECT_EQ(restore.copyBefore(step.movingNow, 100), step.copied) << step.what;
    }
}

} // namespace
