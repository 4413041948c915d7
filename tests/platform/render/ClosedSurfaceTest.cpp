/*
 * Checks which triangle lists count as a closed solid wound outward. Meshes are built by name and
 * reduced to positions and indices, then shifted, joined or turned inside out by helpers that
 * return altered copies, so the cases never disturb one another. The verdict must hold for the
 * whole list: one solid turned inside out fails it even beside a good one.
 */
#include "internal/ClosedSurface.h"
#include "internal/BuiltinMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::ClosedSurface;
using engine::Vec3;

struct Surface {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
};

Surface shape(const char* name) {
    // The result is dereferenced unchecked, so the name must be one that make() knows.
    const engine::MeshData mesh = *engine::BuiltinMeshes::make(name);
    Surface surface;
    for (const engine::MeshVertex& vertex : mesh.vertices) {
        surface.positions.push_back(vertex.position);
    }
    surface.indices = mesh.indices;
    return surface;
}

Surface moved(Surface surface, Vec3 by) {
    for (Vec3& position : surface.positions) {
        position += by;
    }
    return surface;
}

Surface together(const Surface& a, const Surface& b) {
    Surface both = a;
    const auto first = static_cast<std::uint32_t>(a.positions.size());
    both.positions.insert(both.positions.end(), b.positions.begin(), b.positions.end());
    // b's indices count from its own first position, so they shift by a's length: with 3 positions
    // in a, b's index 0 becomes 3.
    for (std::uint32_t index : b.indices) {
        both.indices.push_back(first + index);
    }
    return both;
}

Surface insideOut(Surface surface) {
    // Swapping two corners reverses a triangle's winding: 0, 1, 2 becomes 0, 2, 1. The index count
    // must be a multiple of three.
    for (std::size_t t = 0; t < surface.indices.size(); t += 3) {
        std::swap(surface.indices[t + 1], surface.indices[t + 2]);
    }
    return surface;
}

bool closed(const Surface& surface) {
    return ClosedSurface::isClosed(surface.positions, surface.indices);
}

TEST(ClosedSurfaceTest, SolidsWoundOutwardAreClosedAndNothingElseIs) {
    // The built-in solids split their corners for flat faces and seams: joined by place.
    for (const char* solid : {"box", "sphere", "capsule", "cylinder"}) {
        EXPECT_TRUE(closed(shape(solid))) << solid;
    }
    EXPECT_FALSE(closed(shape("plane"))) << "a sheet has edges of its own";
    Surface open = shape("box");
    open.indices.resize(open.indices.size() - 6); // one face taken off
    EXPECT_FALSE(closed(open));
    EXPECT_FALSE(closed(insideOut(shape("box"))));
    EXPECT_TRUE(closed(together(shape("box"), moved(shape("sphere"), {3, 0, 0})))) << "two solids";
    EXPECT_FALSE(closed(together(shape("box"), insideOut(moved(shape("box"), {3, 0, 0})))))
        << "one of two solids inside out";
    EXPECT_FALSE(closed(Surface{}));
}

} // namespace
