/*
 * Decides whether a primitive's texture reads can be replaced by colours stored at its vertices,
 * and collects those colours. The work runs from the material's decoded pictures, through a check
 * of the faces, to a test of the texels around each corner. One corner that fails gives up the
 * whole primitive, so a result always has one entry per vertex, in vertex order.
 */
#include "internal/PaletteBake.h"

#include "internal/FaceTexels.h"

#include <cmath>

namespace engine {

namespace {

constexpr Texel kWhite{255, 255, 255, 255};

Texel texelOf(const DecodedPicture& picture, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2], picture.rgba[at + 3]};
}

} // namespace

std::optional<Texel> PaletteBake::texelAt(const DecodedPicture& picture, Vec2 texCoord) {
    // The four texels a smooth read blends; a nearest read takes one of them.
    const float x = texCoord.x * static_cast<float>(picture.width) - 0.5f;
    const float y = texCoord.y * static_cast<float>(picture.height) - 0.5f;
    // A NaN would pass the range test below, since its comparisons are all false, and turning it
    // into an int is undefined.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return std::nullopt;
    }
    const float left = std::floor(x);
    const float top = std::floor(y);
    // The right and lower neighbours must exist as well: at width 32, left may be at most 30. A
    // picture one pixel wide or high therefore never yields a texel.
    if (left < 0.0f || top < 0.0f || left + 1.0f >= static_cast<float>(picture.width) ||
        top + 1.0f >= static_cast<float>(picture.height)) {
        return std::nullopt;
    }
    const int x0 = static_cast<int>(left);
    const int y0 = static_cast<int>(top);
    const Texel texel = texelOf(picture, x0, y0);
    if (texelOf(picture, x0 + 1, y0) != texel || texelOf(picture, x0, y0 + 1) != texel ||
        texelOf(picture, x0 + 1, y0 + 1) != texel) {
        return std::nullopt;
    }
    return texel;
}

std::optional<std::vector<CornerTexels>> PaletteBake::cornerTexels(const Model::Primitive& primitive,
                                                                   const DecodedPicture* base,
                                                                   const DecodedPicture* glow) {
    if (!FaceTexels::sameOverEachFace(primitive.vertices, primitive.indices)) {
        return std::nullopt;
    }
    // A null picture means the material has none, which reads white; an empty result means the
    // texel could not be settled.
    const auto read = [](const DecodedPicture* picture, Vec2 texCoord) -> std::optional<Texel> {
        return picture ? texelAt(*picture, texCoord) : kWhite;
    };
    std::vector<CornerTexels> corners;
    corners.reserve(primitive.vertices.size());
    for (const Model::Vertex& vertex : primitive.vertices) {
        const std::optional<Texel> baseTexel = read(base, vertex.texCoord);
        const std::optional<Texel> glowTexel = read(glow, vertex.texCoord);
        if (!baseTexel || !glowTexel) {
            return std::nullopt;
        }
        corners.push_back({*baseTexel, *glowTexel});
    }
    return corners;
}

std::optional<std::vector<CornerTexels>> PaletteBake::bake(const Model& model,
                                                           const Model::Primitive& primitive) {
    if (primitive.material < 0) {
        return std::nullopt;
    }
    const Model::Material& material = model.materials[static_cast<std::size_t>(primitive.material)];
    const DecodedPicture* base = nullptr;
    const DecodedPicture* glow = nullptr;
    // A material with neither texture has nothing to bake. A picture that fails to decode stops
    // here too, because its null pointer would otherwise be taken for "no texture" and baked as
    // white.
    if ((material.baseColorTexture < 0 && material.emissiveTexture < 0) ||
        !picture(model, material.baseColorTexture, base) || !picture(model, material.emissiveTexture, glow)) {
        return std::nullopt;
    }
    return cornerTexels(primitive, base, glow);
}

bool PaletteBake::picture(const Model& model, int texture, const DecodedPicture*& decoded) {
    if (texture < 0) {
        return true;
    }
    const std::optional<DecodedPicture>& picture = pictures_.decoded(model, texture).picture;
    // The pointer leads into the picture cache, which keeps its entries in place, so it stays good
    // after this call.
    decoded = picture ? &*picture : nullptr;
    return decoded != nullptr;
}

} // namespace engine
