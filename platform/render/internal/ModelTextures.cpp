/*
 * Hands out a card texture for a model's texture index, uploading it on the first ask and keeping
 * its name until this object is destroyed. The pixels come from the shared picture cache, so an
 * earlier decode is reused.
 */
#include "internal/ModelTextures.h"

#include "internal/GlTexture.h"
#include "platform/engine/Log.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {

// Failed entries hold the name 0, which glDeleteTextures ignores, so they need no check here.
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
    const unsigned name = upload(model, index);
    // A 0 from a failed upload is stored too; otherwise the error would be logged again on each
    // ask.
    textures_.emplace(key, name);
    return name;
}

unsigned ModelTextures::upload(const Model& model, int index) {
    const Model::Texture& texture = model.textures[static_cast<std::size_t>(index)];
    const ModelPictures::Decoded& decoded = pictures_.decoded(model, index);
    const std::optional<DecodedPicture>& picture = decoded.picture;
    if (!picture) {
        // The message names the image where the texture has one, and otherwise falls back on the
        // index, as in "texture 3".
        const std::string image =
            texture.image >= 0
                ? "image \"" + model.images[static_cast<std::size_t>(texture.image)].name + "\""
                : "texture " + std::to_string(index);
        log_.error(model.source + ": " + image + " cannot be decoded (" + decoded.failure +
                   "); it is drawn white");
        return 0;
    }
    // The picture's sRGB values are the display values the shading works in, so they are stored
    // and sampled as they are: no conversion per pixel.
    return GlTexture::make(
        {picture->width, picture->height, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, picture->rgba.data()},
        {texture.wrapS, texture.wrapT, texture.smooth, texture.mipmaps});
}

} // namespace engine
