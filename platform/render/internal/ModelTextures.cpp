#include "internal/ModelTextures.h"

#include "internal/GlTexture.h"
#include "platform/engine/Log.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <stb_image.h>

#include <memory>

namespace engine {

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
    // The picture's sRGB values are the display values the shading works in, so they are stored
    // and sampled as they are: no conversion per pixel.
    return GlTexture::make({width, height, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get()},
                           {texture.wrapS, texture.wrapT, texture.smooth, texture.mipmaps});
}

} // namespace engine
