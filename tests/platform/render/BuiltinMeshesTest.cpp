/*
 * Generates the named built-in shapes and checks their size, triangle winding and normals, then
 * that unknown names are refused.
 */
#include "internal/BuiltinMeshes.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

namespace {

using engine::BuiltinMeshes;
using engine::MeshData;
using engine::Vec3;

// Starts inside out, with min above max, so the first vertex replaces both.
struct Bounds {
    Vec3 min{1e9f};
    Vec3 max{-1e9f};
};

Bounds boundsOf(const MeshData& mesh) {
    Bounds b;
    for (const auto& v : mesh.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

TEST(BuiltinMeshesTest, EachShapeHasItsSizeAndOutwardFacingTriangles) {
    // Half extents from the origin: the capsule and cylinder are 2 high and 1 wide, and the plane
    // is flat, 10 by 10.
    const struct {
        const char* name;
        Vec3 halfExtent;
    } cases[] = {
        {"box", {0.5f, 0.5f, 0.5f}},      {"sphere", {0.5f, 0.5f, 0.5f}}, {"capsule", {0.5f, 1.0f, 0.5f}},
        {"cylinder", {0.5f, 1.0f, 0.5f}}, {"plane", {5.0f, 0.0f, 5.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<MeshData> mesh = BuiltinMeshes::make(c.name);
        ASSERT_TRUE(mesh);
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        const Bounds bounds = boundsOf(*mesh);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bounds.min[axis], -c.halfExtent[axis], 1e-5f);
            EXPECT_NEAR(bounds.max[axis], c.halfExtent[axis], 1e-5f);
        }
        int drawn = 0;
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            // Checked before the indices are used below, as an index out of range would read past
            // the vertices.
            ASSERT_LT(std::max({mesh->indices[i], mesh->indices[i + 1], mesh->indices[i + 2]}),
                      mesh->vertices.size());
            const auto& a = mesh->vertices[mesh->indices[i]];
            const auto& b = mesh->vertices[mesh->indices[i + 1]];
            const auto& d = mesh->vertices[mesh->indices[i + 2]];
            // The cross product points to the side from which a, b, d run counter-clockwise; its
            // length is twice the triangle's area, so near zero means a collapsed triangle.
            const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length2(face) < 1e-12f) {
                continue; // the pinched rows at a pole
            }
            ++drawn;
            const Vec3 centre = (a.position + b.position + d.position) / 3.0f;
            // Wound toward its normal, and that normal points away from the shape's middle.
            EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
            // For the flat plane through the origin the dot product is 0, hence a bound just below
            // 0 and not a strict one.
            EXPECT_GE(glm::dot(a.normal, centre), -1e-5f) << "triangle " << i / 3;
        }
        // Guards against a mesh whose triangles were all skipped, which would pass the checks
        // above untested.
        EXPECT_GT(drawn, 0);
        for (const auto& v : mesh->vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
    }
}

TEST(BuiltinMeshesTest, AnUnknownNameIsNoShape) {
    EXPECT_FALSE(BuiltinMeshes::make("teapot"));
    // Names are case-sensitive.
    EXPECT_FALSE(BuiltinMeshes::isBuiltin("Box"));
    EXPECT_TRUE(BuiltinMeshes::isBuiltin("capsule"));
}

} // namespace
