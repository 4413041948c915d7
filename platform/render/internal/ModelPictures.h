#pragma once
// The models' pictures decoded to RGBA once each (PictureDecoder), for both that read them: the
// textures on the card (ModelTextures) and the texels read into vertices at upload (PaletteBake).
// They are kept for the engine's life (the art's pictures are 32 x 32, 4 KB each), since a model's
// meshes may be uploaded long after its textures (a costume first worn in a level).

#include "internal/PictureDecoder.h"
#include "platform/model/Model.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class ModelPictures {
public:
    struct Decoded {
        std::optional<DecodedPicture> picture; // nothing when it cannot be decoded
        std::string failure;                   // why not
    };

    // The picture of the model's texture `texture` (an index into its textures), decoded on the
    // first ask.
    const Decoded& decoded(const Model& model, int texture);

private:
    std::map<std::pair<const Model*, int>, Decoded> pictures_;
};

} // namespace engine
