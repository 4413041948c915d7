#pragma once
// Writes a picture as a PNG file, and reads one back as RGBA (libpng).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // four bytes a pixel, rows from the top
};

class PngFile {
public:
    // `rgb`: three bytes a pixel, rows from the top. Throws RenderError naming the file and why.
    static void writeRgb(const std::filesystem::path& file, int width, int height,
                         const std::vector<std::uint8_t>& rgb);
    // Any PNG (grey, palette, with or without alpha) as RGBA, not premultiplied. Throws RenderError
    // naming the file and why.
    static PngPicture readRgba(const std::filesystem::path& file);
};

} // namespace engine
