/*
 * Looks up a sprite's texture by name, loading its PNG file on the first ask and owning the
 * texture until destruction.
 */
#include "internal/PictureTextures.h"

#include "internal/GlTexture.h"
#include "internal/PngFile.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderError.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {

PictureTextures::PictureTextures(Log& log, std::filesystem::path assets)
    : log_(log), assets_(std::move(assets)) {}

PictureTextures::~PictureTextures() {
    for (const auto& [sprite, texture] : textures_) {
        // Sprites whose file could not be read have an entry without a texture.
        if (texture) {
            glDeleteTextures(1, &*texture);
        }
    }
}

std::optional<unsigned> PictureTextures::picture(const std::string& sprite) {
    auto found = textures_.find(sprite);
    if (found == textures_.end()) {
        // An empty result is stored as well, so an unreadable file is neither opened nor logged
        // again.
        found = textures_.emplace(sprite, load(sprite)).first;
    }
    return found->second;
}

std::optional<unsigned> PictureTextures::load(const std::string& sprite) {
    PngPicture read;
    // A RenderError costs only the images that use this sprite; other exceptions pass through to
    // the caller, and nothing is stored for the sprite.
    try {
        read = PngFile::readRgba(assets_ / sprite);
    } catch (const RenderError& e) {
        log_.error(std::string(e.what()) + "; images with the sprite \"" + sprite + "\" are left out");
        return std::nullopt;
    }
    // Rows come from the top of the picture; the draw list's picture coordinates say so.
    return GlTexture::make({read.width, read.height, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, read.rgba.data()},
                           {.mipmaps = true});
}

} // namespace engine
