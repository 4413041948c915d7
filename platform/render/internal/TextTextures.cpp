/*
 * Keeps a texture picture for each distinct text request. image() answers from entries_ or has the
 * rasteriser draw the text and upload() store it, and frameEnded() counts frames and drops what
 * went unasked for. packer_ and shared_ describe the same square: a place released in the packer
 * is room that a later upload overwrites. An image is therefore to be asked for again each frame,
 * not held on to.
 */
#include "internal/TextTextures.h"

#include "internal/GlTexture.h"
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <functional>

namespace engine {

namespace {
constexpr int kBorder = 1; // what smooth filtering reads beyond a picture's edge
}

// Mixes in every field that request equality compares. The shifts make the order count, so
// swapping pixel size and wrap width generally gives another hash.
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

TextTextures::TextTextures(Log& log) : rasterizer_(log) {
    // Made without pixels; each upload fills its whole place, border included, before it is drawn
    // from.
    shared_ = GlTexture::make({kSharedSize, kSharedSize, GL_RG8, GL_RG, GL_UNSIGNED_BYTE, nullptr}, {});
}

TextTextures::~TextTextures() {
    for (auto& [request, entry] : entries_) {
        drop(entry);
    }
    glDeleteTextures(1, &shared_);
}

std::optional<TextImage> TextTextures::image(const TextRequest& request) {
    auto found = entries_.find(request);
    if (found == entries_.end()) {
        std::optional<TextBitmap> bitmap = rasterizer_.rasterize(request);
        // A failure is not remembered, so the same request is tried again next time. Empty
        // pictures must stop here, as channels() cannot clamp into them.
        if (!bitmap || bitmap->width == 0 || bitmap->height == 0) {
            return std::nullopt;
        }
        found = entries_.emplace(request, upload(*bitmap)).first;
    }
    found->second.lastUsed = frame_;
    return found->second.image;
}

void TextTextures::frameEnded() {
    ++frame_;
    std::erase_if(entries_, [this](auto& item) {
        // Asked for in frame 10, an entry survives until the count reaches 131, when the
        // difference is 121.
        if (frame_ - item.second.lastUsed <= kUnusedFrames) {
            return false;
        }
        drop(item.second);
        return true;
    });
}

TextTextures::Entry TextTextures::upload(const TextBitmap& bitmap) {
    Entry entry{measure(bitmap), packer_.place(bitmap.width + 2 * kBorder, bitmap.height + 2 * kBorder),
                frame_};
    // No room in the shared texture: it gets its own, without a border, and the default texture
    // coordinates cover all of it.
    if (!entry.shared) {
        entry.image.texture = GlTexture::make(
            {bitmap.width, bitmap.height, GL_RG8, GL_RG, GL_UNSIGNED_BYTE, channels(bitmap, 0).data()}, {});
        return entry;
    }
    const ShelfPacker::Place& place = *entry.shared;
    const std::vector<std::uint8_t> pixels = channels(bitmap, kBorder);
    glBindTexture(GL_TEXTURE_2D, shared_);
    // Rows are packed at 2 bytes a pixel: 7 pixels take 14 bytes, while the default alignment of 4
    // would step 16 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, place.x, place.y, place.width, place.height, GL_RG, GL_UNSIGNED_BYTE,
                    pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    constexpr float kSide = static_cast<float>(kSharedSize);
    entry.image.texture = shared_;
    // The border is stepped over, so the coordinates cover the text's picture alone: a place at x
    // 100 starts at 101 / 2048, and a width of 64 spans 64 / 2048.
    entry.image.uvMin =
        Vec2(static_cast<float>(place.x + kBorder), static_cast<float>(place.y + kBorder)) / kSide;
    entry.image.uvSize = entry.image.pixelSize / kSide;
    return entry;
}

// To be called once per entry, just before it goes, since the packer takes each place back only
// once. The shared texture itself stays.
void TextTextures::drop(const Entry& entry) {
    if (entry.shared) {
        packer_.release(*entry.shared);
    } else {
        glDeleteTextures(1, &entry.image.texture);
    }
}

TextImage TextTextures::measure(const TextBitmap& bitmap) {
    TextImage image;
    image.pixelSize = Vec2(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
    image.margin = static_cast<float>(bitmap.margin);
    return image;
}

std::vector<std::uint8_t> TextTextures::channels(const TextBitmap& bitmap, int border) {
    const int width = bitmap.width + 2 * border;
    const int height = bitmap.height + 2 * border;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2);
    for (int row = 0; row < height; ++row) {
        // Clamping repeats the edge: with border 1 and 3 columns, the 5 written read columns 0, 0,
        // 1, 2, 2.
        const int fromRow = std::clamp(row - border, 0, bitmap.height - 1);
        for (int column = 0; column < width; ++column) {
            const std::size_t from =
                static_cast<std::size_t>(fromRow) * static_cast<std::size_t>(bitmap.width) +
                static_cast<std::size_t>(std::clamp(column - border, 0, bitmap.width - 1));
            const std::size_t to = 2 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(column));
            // Coverage goes to red and the outline to green, matching GL_RG.
            pixels[to] = bitmap.coverage[from];
            pixels[to + 1] = bitmap.outline[from];
        }
    }
    return pixels;
}

} // namespace engine
