#include "internal/PictureTextures.h"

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
        if (texture) {
            glDeleteTextures(1, &*texture);
        }
    }
}

std::optional<unsigned> PictureTextures::picture(const std::string& sprite) {
    auto found = textures_.find(sprite);
    if (found == textures_.end()) {
        found = textures_.emplace(sprite, load(sprite)).first;
    }
    return found->second;
}

std::optional<unsigned> PictureTextures::load(const std::string& sprite) {
    PngPicture read;
    try {
        read = PngFile::readRgba(assets_ / sprite);
    } catch (const RenderError& e) {
        log_.error(std::string(e.what()) + "; images with the sprite \"" + sprite + "\" are left out");
        return std::nullopt;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows come from the top of the picture; the draw list's picture coordinates say so.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, read.width, read.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 read.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace engine
