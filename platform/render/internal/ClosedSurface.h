#pragma once
// Whether a triangle mesh is the skin of solids, wound outward: every edge (corners joined where
// they share a place, whatever their normals or texture coordinates) is crossed as often one way as
// the other, and each connected part encloses a positive volume. Such a mesh shows only its front
// faces from outside, so its back faces need not be drawn, whatever its material says (most of our
// art is marked double-sided by the modelling tool's default).

#include "platform/engine/Math.h"

#include <cstdint>
#include <span>

namespace engine {

class ClosedSurface {
public:
    // `positions` indexed by `indices`, three a triangle, wound so that (b − a) × (c − a) points out.
    static bool isClosed(std::span<const Vec3> positions, std::span<const std::uint32_t> indices);
};

} // namespace engine
