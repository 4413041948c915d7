#pragma once
// A picture's smaller versions for mipmapping, made on the processor: each half the one before
// (rounded down, at least a pixel) down to a single pixel, every pixel the average of the 2×2 block
// it covers (the last row or column again where a side is odd), each channel on its own.

#include <cstdint>
#include <vector>

namespace engine {

struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // four bytes a pixel, rows packed tight
};

class PictureMips {
public:
    // From the half-size version down; nothing for a single pixel.
    static std::vector<MipLevel> chain(const MipLevel& picture);
    static MipLevel half(const MipLevel& picture);
};

} // namespace engine
