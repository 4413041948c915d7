/*
 * Builds the levels below a full-size picture by halving again and again. Each level is made from
 * the one before, not from the original, so rounding carries down the chain.
 */
#include "internal/PictureMips.h"

#include <algorithm>
#include <cstddef>

namespace engine {

std::vector<MipLevel> PictureMips::chain(const MipLevel& picture) {
    std::vector<MipLevel> levels;
    const MipLevel* last = &picture;
    while (last->width > 1 || last->height > 1) {
        // half finishes before the vector grows, so `last` is still valid while it is read; it
        // must then be set again because growing may move the levels.
        levels.push_back(half(*last));
        last = &levels.back();
    }
    return levels;
}

MipLevel PictureMips::half(const MipLevel& picture) {
    MipLevel smaller;
    // A side that reaches 1 stays there while the other shrinks: 4 x 1 becomes 2 x 1, then 1 x 1.
    smaller.width = std::max(1, picture.width / 2);
    smaller.height = std::max(1, picture.height / 2);
    smaller.rgba.resize(static_cast<std::size_t>(smaller.width) * static_cast<std::size_t>(smaller.height) *
                        4);
    // Where a side is 1, the block's second column or row would lie outside, so the clamp reads
    // the first one again.
    const auto at = [&picture](int x, int y) {
        return (static_cast<std::size_t>(std::min(y, picture.height - 1)) *
                    static_cast<std::size_t>(picture.width) +
                static_cast<std::size_t>(std::min(x, picture.width - 1))) *
               4;
    };
    std::size_t to = 0;
    for (int y = 0; y < smaller.height; ++y) {
        for (int x = 0; x < smaller.width; ++x) {
            const std::size_t block[] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                         at(2 * x + 1, 2 * y + 1)};
            for (std::size_t channel = 0; channel < 4; ++channel) {
                // Values 10, 10, 11 and 11 sum to 42; with the 2 added, 44 / 4 gives 11, where
                // plain division would cut 10.5 down to 10.
                unsigned sum = 2; // rounds to the nearest
                for (std::size_t from : block) {
                    sum += picture.rgba[from + channel];
                }
                smaller.rgba[to++] = static_cast<std::uint8_t>(sum / 4);
            }
        }
    }
    return smaller;
}

} // namespace engine
