#pragma once
// A triangle mesh as the renderer uploads it: positions with their normals, and three indices per
// triangle. Triangles wind so that (b − a) × (c − a) points along the outward normal.

#include "platform/engine/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

} // namespace engine
