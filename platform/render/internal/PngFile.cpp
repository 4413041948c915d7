/*
 * Saves and loads pictures through libpng's simplified API, where one png_image struct carries the
 * size, the pixel format and any error text. The two functions share no state, and each turns a
 * libpng failure into a RenderError that holds its message.
 */
#include "internal/PngFile.h"

#include "platform/render/RenderError.h"

#include <png.h>

#include <string>

namespace engine {

void PngFile::writeRgb(const std::filesystem::path& file, int width, int height,
                       const std::vector<std::uint8_t>& rgb) {
    // The signs are tested first, so the casts to an unsigned size cannot turn a negative side
    // into a huge one; a 2×2 picture must bring 12 bytes.
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        throw RenderError("cannot write " + file.string() + ": the picture is empty or not " +
                          std::to_string(width) + "×" + std::to_string(height));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), width * 3, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        throw RenderError("cannot write " + file.string() + ": " + why +
                          " (check that its folder exists and can be written to)");
    }
}

PngPicture PngFile::readRgba(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        const std::string why = image.message;
        png_image_free(&image);
        throw RenderError("cannot read " + file.string() + ": " + why);
    }
    // The format has to be set between the two read calls: it tells libpng what to convert to, and
    // PNG_IMAGE_SIZE below depends on it, giving 16 bytes for a 2×2 picture.
    image.format = PNG_FORMAT_RGBA;
    PngPicture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                       std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        throw RenderError("cannot read " + file.string() + ": " + why);
    }
    return picture;
}

} // namespace engine
