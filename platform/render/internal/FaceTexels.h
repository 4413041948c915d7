#pragma once
// Whether a mesh's texture reads the same all over each of its faces: every triangle's three
// corners share one texture coordinate (our palette art maps each face to the middle of its
// colour's block). Then the texture can be read once a corner instead of once a pixel, and shows
// exactly the same: with no change of coordinate across the face the texture is always read at its
// finest level, at that one place.

#include "platform/model/Model.h"

#include <cstdint>
#include <span>

namespace engine {

class FaceTexels {
public:
    static bool sameOverEachFace(std::span<const Model::Vertex> vertices,
                                 std::span<const std::uint32_t> indices);
};

} // namespace engine
