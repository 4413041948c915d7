#pragma once
// Writes a picture as a PNG file (libpng).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class PngFile {
public:
    // `rgb`: three bytes a pixel, rows from the top. Throws RenderError naming the file and why.
    static void writeRgb(const std::filesystem::path& file, int width, int height,
                         const std::vector<std::uint8_t>& rgb);
};

} // namespace engine
