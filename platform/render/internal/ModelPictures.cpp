/*
 * Decodes each model picture on the first ask and answers later asks from a map keyed by the
 * model's address and the texture index.
 */
#include "internal/ModelPictures.h"

namespace engine {

const ModelPictures::Decoded& ModelPictures::decoded(const Model& model, int texture) {
    const auto key = std::make_pair(&model, texture);
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        return it->second;
    }
    Decoded decoded;
    const int image = model.textures[static_cast<std::size_t>(texture)].image;
    if (image >= 0) {
        decoded.picture =
            PictureDecoder::decode(model.images[static_cast<std::size_t>(image)].encoded, decoded.failure);
    } else {
        decoded.failure = "the texture names no image";
    }
    // A failure is kept like a picture, so it is not tried again; map entries never move, so the
    // returned reference survives later asks.
    return pictures_.emplace(key, std::move(decoded)).first->second;
}

} // namespace engine
