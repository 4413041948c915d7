/*
 * Compares each triangle's second and third corner with its first, exactly and without tolerance,
 * and stops at the first difference.
 */
#include "internal/FaceTexels.h"

namespace engine {

bool FaceTexels::sameOverEachFace(std::span<const Model::Vertex> vertices,
                                  std::span<const std::uint32_t> indices) {
    // An empty list gives true, and one or two indices left over at the end are not looked at.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec2 first = vertices[indices[t]].texCoord;
        if (vertices[indices[t + 1]].texCoord != first || vertices[indices[t + 2]].texCoord != first) {
            return false;
        }
    }
    return true;
}

} // namespace engine
