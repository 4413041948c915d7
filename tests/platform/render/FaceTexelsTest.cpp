/*
 * Checks whether a texture lookup gives one result across each face, judged from the corners'
 * texture coordinates alone. Faces are taken separately, so two of them may use different
 * coordinates, but one mixed face turns the whole answer to false.
 */
#include "internal/FaceTexels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FaceTexels;
using engine::Model;
using engine::Vec2;

std::vector<Model::Vertex> cornersAt(std::vector<Vec2> texCoords) {
    // Only the texture coordinates are filled in; the other fields keep their defaults.
    std::vector<Model::Vertex> vertices(texCoords.size());
    for (std::size_t i = 0; i < texCoords.size(); ++i) {
        vertices[i].texCoord = texCoords[i];
    }
    return vertices;
}

TEST(FaceTexelsTest, ATextureIsTheSameOverAFaceOnlyWhenAllItsCornersShareOneCoordinate) {
    // Two palette blocks' middles, and a corner beside the first.
    const Vec2 red(0.0625f, 0.0625f);
    const Vec2 green(0.1875f, 0.0625f);
    // Just 0.0075 from red, against 0.125 between the two blocks, yet it counts as different:
    // coordinates are compared, not blocks.
    const Vec2 besideRed(0.07f, 0.0625f);
    struct Case {
        const char* what;
        std::vector<Vec2> texCoords;
        std::vector<std::uint32_t> indices;
        bool same;
    };
    const Case cases[] = {
        {"one face in one block", {red, red, red}, {0, 1, 2}, true},
        {"two faces, each in its own block", {red, red, red, green, green, green}, {0, 1, 2, 3, 4, 5}, true},
        {"faces sharing corners of one block", {red, red, red, red}, {0, 1, 2, 0, 2, 3}, true},
        {"a face across two blocks", {red, red, green}, {0, 1, 2}, false},
        {"the second face a little off", {red, red, red, besideRed}, {0, 1, 2, 0, 2, 3}, false},
        {"no faces", {}, {}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FaceTexels::sameOverEachFace(cornersAt(c.texCoords), c.indices), c.same) << c.what;
    }
}

} // namespace
