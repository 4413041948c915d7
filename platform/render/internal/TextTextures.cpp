#include "internal/TextTextures.h"

#include "internal/GlTexture.h"
#include <GL/gl.h>
#include <GL/glext.h>

#include <functional>
#include <vector>

namespace engine {

std::size_t TextTextures::RequestHash::operator()(const TextRequest& request) const {
    std::size_t hash = std::hash<std::string>{}(request.text);
    for (std::size_t part :
         {std::hash<std::string>{}(request.font), std::hash<int>{}(request.pixelSize),
          std::hash<int>{}(request.wrapWidth), std::hash<int>{}(static_cast<int>(request.alignment)),
          std::hash<float>{}(request.lineSpacing), std::hash<int>{}(request.outlinePixels),
          std::hash<float>{}(request.characterSpacing)}) {
        hash ^= part + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    }
    return hash;
}

TextTextures::TextTextures(Log& log) : rasterizer_(log) {}

TextTextures::~TextTextures() {
    for (auto& [request, entry] : entries_) {
        glDeleteTextures(1, &entry.image.texture);
    }
}

std::optional<TextImage> TextTextures::image(const TextRequest& request) {
    auto found = entries_.find(request);
    if (found == entries_.end()) {
        std::optional<TextBitmap> bitmap = rasterizer_.rasterize(request);
        if (!bitmap || bitmap->width == 0 || bitmap->height == 0) {
            return std::nullopt;
        }
        found = entries_.emplace(request, Entry{upload(*bitmap), frame_}).first;
    }
    found->second.lastUsed = frame_;
    return found->second.image;
}

void TextTextures::frameEnded() {
    ++frame_;
    std::erase_if(entries_, [this](auto& item) {
        if (frame_ - item.second.lastUsed <= kUnusedFrames) {
            return false;
        }
        glDeleteTextures(1, &item.second.image.texture);
        return true;
    });
}

TextImage TextTextures::upload(const TextBitmap& bitmap) {
    TextImage image;
    image.pixelSize = Vec2(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
    image.margin = static_cast<float>(bitmap.margin);
    std::vector<std::uint8_t> channels(bitmap.coverage.size() * 2);
    for (std::size_t i = 0; i < bitmap.coverage.size(); ++i) {
        channels[2 * i] = bitmap.coverage[i];
        channels[2 * i + 1] = bitmap.outline[i];
    }
    image.texture =
        GlTexture::make({bitmap.width, bitmap.height, GL_RG8, GL_RG, GL_UNSIGNED_BYTE, channels.data()}, {});
    return image;
}

} // namespace engine
