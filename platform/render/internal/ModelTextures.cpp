#include "internal/ModelTextures.h"

#include "platform/engine/Log.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <stb_image.h>

#include <memory>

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

ModelTextures::~ModelTextures() {
    for (const auto& [key, name] : textures_) {
        glDeleteTextures(1, &name);
    }
}

unsigned ModelTextures::texture(const Model& model, int index) {
    const auto key = std::make_pair(&model, index);
    if (auto it = textures_.find(key); it != textures_.end()) {
        return it->second;
    }
    const unsigned name = upload(model, model.textures[static_cast<std::size_t>(index)]);
    textures_.emplace(key, name);
    return name;
}

unsigned ModelTextures::upload(const Model& model, const Model::Texture& texture) {
    const Model::Image& image = model.images[static_cast<std::size_t>(texture.image)];
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(image.encoded.data(), static_cast<int>(image.encoded.size()), &width, &height,
                              &channels, 4),
        stbi_image_free);
    if (!pixels) {
        log_.error(model.source + ": image \"" + image.name + "\" cannot be decoded (" +
                   stbi_failure_reason() + "); it is drawn white");
        return 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode(texture.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode(texture.wrapT));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.smooth ? GL_LINEAR : GL_NEAREST);
    if (texture.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        texture.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.smooth ? GL_LINEAR : GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

} // namespace engine
