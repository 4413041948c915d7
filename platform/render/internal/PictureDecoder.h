#pragma once
// A model's picture (PNG or JPEG as stored in the file) decoded to RGBA bytes (stb_image), for the
// card (ModelTextures) and for reading texels at upload (PaletteBake).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // four bytes a pixel, rows from the top (the texture's first row)
};

class PictureDecoder {
public:
    // Nothing when the bytes are no picture stb_image reads; then `failure` says why.
    static std::optional<DecodedPicture> decode(std::span<const std::uint8_t> encoded, std::string& failure);
};

} // namespace engine
