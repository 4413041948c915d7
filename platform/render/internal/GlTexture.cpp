#include "internal/GlTexture.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {

namespace {

GLint wrapMode(Model::Wrap wrap) {
    switch (wrap) {
    case Model::Wrap::ClampToEdge:
        return GL_CLAMP_TO_EDGE;
    case Model::Wrap::MirroredRepeat:
        return GL_MIRRORED_REPEAT;
    case Model::Wrap::Repeat:
        break;
    }
    return GL_REPEAT;
}

} // namespace

unsigned GlTexture::make(const TexturePixels& pixels, const TextureSampling& sampling) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(pixels.internalFormat), pixels.width, pixels.height, 0,
                 pixels.format, pixels.type, pixels.data);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode(sampling.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode(sampling.wrapT));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling.smooth ? GL_LINEAR : GL_NEAREST);
    GLint minify = sampling.smooth ? GL_LINEAR : GL_NEAREST;
    if (sampling.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        minify = sampling.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

} // namespace engine
