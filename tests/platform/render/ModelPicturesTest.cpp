// A model's pictures are decoded once for everything that reads them, and a broken one says why.

#include "internal/ModelPictures.h"
#include "platform/model/ModelLibrary.h"
#include "tests/platform/engine/TempDir.h"
#include "tests/platform/model/GlbFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Model;
using engine::ModelPictures;

TEST(ModelPicturesTest, EachTexturesPictureIsDecodedOnceAndABrokenOneSaysWhy) {
    enginetest::TempDir assets;
    modeltest::figure().write(assets.path() / "figure.glb");
    engine::ModelLibrary library(assets.path());
    Model model = *library.load("figure.glb"); // texture 0: the 2 x 2 "Check"
    model.images.push_back({"Torn", {0x89, 'P', 'N', 'G'}, 0, 0});
    model.textures.push_back({static_cast<int>(model.images.size()) - 1});
    model.textures.push_back({}); // no image
    struct Case {
        int texture;
        int width; // 0: nothing decoded
        bool saysWhy;
    };
    const std::vector<Case> cases = {{0, 2, false}, {1, 0, true}, {2, 0, true}};
    ModelPictures pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE("texture " + std::to_string(c.texture));
        const ModelPictures::Decoded& decoded = pictures.decoded(model, c.texture);
        EXPECT_EQ(decoded.picture ? decoded.picture->width : 0, c.width);
        EXPECT_EQ(!decoded.failure.empty(), c.saysWhy) << decoded.failure;
        // Asked again (by the other reader), it is the same decode.
        EXPECT_EQ(&pictures.decoded(model, c.texture), &decoded);
    }
    const ModelPictures::Decoded& check = pictures.decoded(model, 0);
    ASSERT_TRUE(check.picture);
    EXPECT_EQ(check.picture->rgba.size(), 16u);
    EXPECT_EQ(check.picture->rgba[0], 255); // the first texel is red
}

} // namespace
