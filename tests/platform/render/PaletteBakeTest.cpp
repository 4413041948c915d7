/*
 * Checks when a picture's colours can be stored at a primitive's corners instead of being read per
 * pixel. A single coordinate yields a texel only if the neighbours a smooth read would blend are
 * all that same colour. A primitive is baked from its base and glow pictures, either of which may
 * be absent, and one unsuitable face refuses the whole primitive.
 */
#include "internal/PaletteBake.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using engine::CornerTexels;
using engine::DecodedPicture;
using engine::Model;
using engine::PaletteBake;
using engine::Texel;
using engine::Vec2;

// The colours differ from one another, so a swapped side or a swapped picture shows up in the
// comparisons.
constexpr Texel kRed{200, 30, 40, 255};
constexpr Texel kGreen{20, 180, 60, 255};
constexpr Texel kWhite{255, 255, 255, 255};
constexpr Texel kLamp{250, 220, 120, 255};

// 8 x 4 texels: the left half one colour, the right half another.
DecodedPicture halves(Texel left, Texel right) {
    // The bytes start empty and are appended row by row, four to a texel, which ends at 8 x 4 x 4
    // = 128.
    DecodedPicture picture{8, 4, {}};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Texel& texel = x < 4 ? left : right;
            picture.rgba.insert(picture.rgba.end(), texel.begin(), texel.end());
        }
    }
    return picture;
}

TEST(PaletteBakeTest, ATexelIsBakedOnlyWhereEveryFilterReadsThatOne) {
    const DecodedPicture picture = halves(kRed, kGreen);
    struct Case {
        const char* what;
        Vec2 texCoord;
        std::optional<Texel> texel;
    };
    const Case cases[] = {
        {"the middle of the left block", {0.25f, 0.5f}, kRed},
        {"the middle of the right block", {0.75f, 0.5f}, kGreen},
        {"near the border, its four texels still in the block", {0.4f, 0.5f}, kRed},
        {"on the border: a smooth read blends both", {0.5f, 0.5f}, std::nullopt},
        {"just left of the border, its four texels across it", {0.45f, 0.5f}, std::nullopt},
        {"by the picture's edge, where the wrap would choose", {0.03f, 0.5f}, std::nullopt},
        {"outside the picture", {1.25f, 0.5f}, std::nullopt},
        {"no number", {std::nanf(""), 0.5f}, std::nullopt},
    };
    // A smooth read takes the texels around u x 8 - 0.5. For 0.4 that is 2.7, so columns 2 and 3,
    // both left; for 0.45 it is 3.1, so columns 3 and 4, across the border; for 0.03 it is -0.26,
    // so a column before the first.
    for (const Case& c : cases) {
        EXPECT_EQ(PaletteBake::texelAt(picture, c.texCoord), c.texel) << c.what;
    }
}

Model::Primitive primitiveAt(const std::vector<Vec2>& texCoords) {
    Model::Primitive primitive;
    for (const Vec2& texCoord : texCoords) {
        Model::Vertex vertex;
        vertex.texCoord = texCoord;
        primitive.vertices.push_back(vertex);
    }
    // No corner is shared: index i is vertex i, so each three coordinates make one face and the
    // results line up with the list passed in.
    for (std::uint32_t i = 0; i < texCoords.size(); ++i) {
        primitive.indices.push_back(i);
    }
    return primitive;
}

TEST(PaletteBakeTest, EachCornerCarriesItsBaseAndGlowTexelsOrThePrimitiveIsNotBaked) {
    const Vec2 left(0.25f, 0.5f);
    const Vec2 right(0.75f, 0.5f);
    const Vec2 border(0.5f, 0.5f);
    const DecodedPicture base = halves(kRed, kGreen);
    const DecodedPicture glow = halves(kLamp, kWhite);

    const Model::Primitive twoFaces = primitiveAt({left, left, left, right, right, right});
    const std::optional<std::vector<CornerTexels>> withGlow =
        PaletteBake::cornerTexels(twoFaces, &base, &glow);
    ASSERT_TRUE(withGlow);
    ASSERT_EQ(withGlow->size(), 6u);
    EXPECT_EQ(withGlow->at(0).base, kRed);
    EXPECT_EQ(withGlow->at(0).glow, kLamp);
    // Corner 5 is the last of the second face, which lies in the right half of both pictures.
    EXPECT_EQ(withGlow->at(5).base, kGreen);
    EXPECT_EQ(withGlow->at(5).glow, kWhite);

    // A null picture does not stop the bake: white takes its place at the corners.
    const std::optional<std::vector<CornerTexels>> noGlow =
        PaletteBake::cornerTexels(twoFaces, &base, nullptr);
    ASSERT_TRUE(noGlow);
    EXPECT_EQ(noGlow->at(0).glow, kWhite);
    const std::optional<std::vector<CornerTexels>> glowOnly =
        PaletteBake::cornerTexels(twoFaces, nullptr, &glow);
    ASSERT_TRUE(glowOnly);
    EXPECT_EQ(glowOnly->at(0).base, kWhite);
    EXPECT_EQ(glowOnly->at(0).glow, kLamp);

    // Each of these corners could be baked alone; it is the mix within one face that refuses them.
    EXPECT_FALSE(PaletteBake::cornerTexels(primitiveAt({left, left, right}), &base, &glow))
        << "a face reading two texels";
    // The first face is fine, but there is no partial result: the second face's corners on the
    // border refuse everything.
    EXPECT_FALSE(
        PaletteBake::cornerTexels(primitiveAt({left, left, left, border, border, border}), &base, &glow))
        << "a face on a block's border";
}

} // namespace
