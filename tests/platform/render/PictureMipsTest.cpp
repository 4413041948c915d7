/*
 * Checks how a picture is shrunk into ever smaller levels. One halving is compared byte for byte
 * with hand-computed pixels, including odd sides and sides of one, and then a whole chain is
 * followed down to a single pixel. The chain holds only the smaller levels, not the picture it
 * starts from.
 */
#include "internal/PictureMips.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::MipLevel;
using engine::PictureMips;
using Pixel = std::vector<std::uint8_t>; // RGBA

// Pixels are given row by row, and there must be width x height of them, as the count is not
// checked.
MipLevel picture(int width, int height, const std::vector<Pixel>& pixels) {
    MipLevel made{width, height, {}};
    for (const Pixel& pixel : pixels) {
        made.rgba.insert(made.rgba.end(), pixel.begin(), pixel.end());
    }
    return made;
}

TEST(PictureMipsTest, EachLevelHalvesTheOneBeforeAveragingItsBlocks) {
    const struct {
        std::string name;
        MipLevel from;
        MipLevel expected;
    } cases[] = {
        {"four pixels become their average, alpha too, rounded to the nearest",
         picture(2, 2, {{0, 0, 0, 0}, {255, 0, 0, 255}, {0, 255, 0, 255}, {1, 2, 255, 0}}),
         picture(1, 1, {{64, 64, 64, 128}})},
        {"rows halve on their own",
         picture(4, 1, {{10, 10, 10, 10}, {20, 20, 20, 20}, {100, 0, 0, 0}, {200, 0, 0, 0}}),
         picture(2, 1, {{15, 15, 15, 15}, {150, 0, 0, 0}})},
        {"an odd side drops its last pixel but for a side of one",
         picture(3, 1, {{0, 0, 0, 0}, {100, 100, 100, 100}, {255, 255, 255, 255}}),
         picture(1, 1, {{50, 50, 50, 50}})},
        {"a side of one stays one", picture(1, 2, {{0, 0, 0, 255}, {255, 255, 255, 255}}),
         picture(1, 1, {{128, 128, 128, 255}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first case red sums to 256 and gives 64, blue sums to 255 and 63.75 rounds to 64,
        // and alpha sums to 510, where 127.5 rounds up to 128.
        const MipLevel half = PictureMips::half(c.from);
        EXPECT_EQ(half.width, c.expected.width);
        EXPECT_EQ(half.height, c.expected.height);
        EXPECT_EQ(half.rgba, c.expected.rgba);
    }
}

TEST(PictureMipsTest, TheChainRunsDownToASinglePixel) {
    const std::vector<std::pair<int, int>> sizes{{1024, 320}, {512, 160}, {256, 80}, {128, 40},
                                                 {64, 20},    {32, 10},   {16, 5},   {8, 2},
                                                 {4, 1},      {2, 1},     {1, 1}};
    MipLevel logo{1024, 320, std::vector<std::uint8_t>(1024 * 320 * 4, 200)};
    const std::vector<MipLevel> chain = PictureMips::chain(logo);
    // The first size is the picture itself, so level i of the chain matches entry i + 1.
    ASSERT_EQ(chain.size(), sizes.size() - 1);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(std::pair(chain[i].width, chain[i].height), sizes[i + 1]) << "level " << i + 1;
        EXPECT_EQ(chain[i].rgba, std::vector<std::uint8_t>(chain[i].rgba.size(), 200))
            << "a plain picture stays plain";
    }
    // A picture that is already one pixel has nothing below it, so its chain is empty.
    EXPECT_TRUE(PictureMips::chain(MipLevel{1, 1, {1, 2, 3, 4}}).empty());
}

} // namespace
