#pragma once
// Where each face of a primitive reads one texel of its pictures (FaceTexels), the texels are read
// once, when the primitive is uploaded, and carried in its vertices: its shaders then read no
// texture at all. That shows the same only where the texel is the one any filter would read: the
// 2x2 texels around the coordinate are one colour and lie inside the picture, so that neither
// smooth filtering nor the wrap can change it (our palette art maps each face to the middle of a
// block of one colour). A primitive with a corner anywhere else, or a picture that cannot be
// decoded, is not baked and reads its texels as before.

#include "internal/ModelPictures.h"
#include "internal/PictureDecoder.h"
#include "platform/model/Model.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

using Texel = std::array<std::uint8_t, 4>;

// A corner's texel of the base colour picture and of the glow picture (white where there is none).
struct CornerTexels {
    Texel base;
    Texel glow;
};

class PaletteBake {
public:
    explicit PaletteBake(ModelPictures& pictures) : pictures_(pictures) {}

    // The texel every filter reads at `texCoord`, or nothing where they could differ.
    static std::optional<Texel> texelAt(const DecodedPicture& picture, Vec2 texCoord);
    // Each vertex's texels, or nothing when some corner cannot be baked or a face reads more than
    // one texel. A missing picture reads white.
    static std::optional<std::vector<CornerTexels>>
    cornerTexels(const Model::Primitive& primitive, const DecodedPicture* base, const DecodedPicture* glow);

    // The primitive's baked texels, read from its material's pictures as `pictures` decoded them;
    // nothing for a primitive without textures or one that cannot be baked.
    std::optional<std::vector<CornerTexels>> bake(const Model& model, const Model::Primitive& primitive);

private:
    // The model's texture decoded into `decoded` (left as it is for no texture, -1); false when it
    // cannot be decoded.
    bool picture(const Model& model, int texture, const DecodedPicture*& decoded);

    ModelPictures& pictures_;
};

} // namespace engine
