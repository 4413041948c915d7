/*
 * Uploads a picture as the first level of a new 2D texture, sets its wrapping and filters, and
 * adds the smaller levels when asked. The mipmap helper works on whichever texture is bound, so it
 * has to run after the first upload and before the texture is unbound.
 */
#include "internal/GlTexture.h"

#include "internal/PictureMips.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

GLint wrapMode(Model::Wrap wrap) {
    switch (wrap) {
    case Model::Wrap::ClampToEdge:
        return GL_CLAMP_TO_EDGE;
    case Model::Wrap::MirroredRepeat:
        return GL_MIRRORED_REPEAT;
    case Model::Wrap::Repeat:
        // Leaves for the last return, so that a value outside the enumeration repeats too.
        break;
    }
    return GL_REPEAT;
}

// Below the first level: made here from 8-bit RGBA pixels, else by the driver.
void makeMipmaps(const TexturePixels& pixels) {
    // The copy below takes four bytes a pixel in RGBA order, so other layouts, and pictures
    // without data, go to the driver.
    if (pixels.format != GL_RGBA || pixels.type != GL_UNSIGNED_BYTE || !pixels.data) {
        glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(pixels.data);
    const MipLevel first{
        pixels.width, pixels.height,
        std::vector<std::uint8_t>(bytes, bytes + static_cast<std::size_t>(pixels.width) *
                                                     static_cast<std::size_t>(pixels.height) * 4)};
    // Level 0 is uploaded already, so the chain's pictures are numbered from 1.
    GLint level = 1;
    for (const MipLevel& smaller : PictureMips::chain(first)) {
        glTexImage2D(GL_TEXTURE_2D, level++, static_cast<GLint>(pixels.internalFormat), smaller.width,
                     smaller.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, smaller.rgba.data());
    }
}

} // namespace

unsigned GlTexture::make(const TexturePixels& pixels, const TextureSampling& sampling) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Under the default alignment of 4, a tightly packed RGB row 5 pixels wide, 15 bytes, would be
    // read as 16 and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(pixels.internalFormat), pixels.width, pixels.height, 0,
                 pixels.format, pixels.type, pixels.data);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode(sampling.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode(sampling.wrapT));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling.smooth ? GL_LINEAR : GL_NEAREST);
    // OpenGL's own default minifying filter expects mipmaps, and a texture without them would
    // count as incomplete, so this is set in either case.
    GLint minify = sampling.smooth ? GL_LINEAR : GL_NEAREST;
    if (sampling.mipmaps) {
        makeMipmaps(pixels);
        minify = sampling.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

} // namespace engine
