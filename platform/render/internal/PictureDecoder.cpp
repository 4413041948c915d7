/*
 * Turns an encoded picture in memory into tightly packed RGBA bytes that the caller owns.
 */
#include "internal/PictureDecoder.h"

#include <stb_image.h>

#include <memory>

namespace engine {

std::optional<DecodedPicture> PictureDecoder::decode(std::span<const std::uint8_t> encoded,
                                                     std::string& failure) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 asks for four channels whatever the source has, so the size below does not use
    // `channels`. The pointer frees stb_image's memory on every way out.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, &channels,
                              4),
        stbi_image_free);
    if (!pixels) {
        failure = stbi_failure_reason();
        return std::nullopt;
    }
    const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return DecodedPicture{width, height, std::vector<std::uint8_t>(pixels.get(), pixels.get() + bytes)};
}

} // namespace engine
