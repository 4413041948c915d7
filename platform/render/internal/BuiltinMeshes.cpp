/*
 * Builds the vertices, normals and triangles of the built-in shapes, wound so that their front
 * faces point outward. Flat parts come from addFace and addDisk; round ones are a profile of
 * rings, from bottom to top, that addRevolved sweeps about the y axis. Each helper appends to the
 * mesh it is given and counts its indices from the vertices already there, so a shape can be put
 * together from several parts.
 */
#include "internal/BuiltinMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float kRadius = 0.5f;
// Steps from pole to equator: 6 steps make 7 rings, 15 degrees apart.
constexpr int kHemisphereRings = 6;

// One ring of a shape turned about y: its radius and height, and the normal's outward and upward
// parts.
struct ProfilePoint {
    float radius;
    float y;
    float normalOut;
    float normalUp;
};

// A flat square face: `u` × `v` is `normal`, so its triangles wind outward.
void addFace(MeshData& mesh, Vec3 normal, Vec3 u, Vec3 v, Vec3 centre) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    // `u` and `v` reach from the centre to the edges, so they are half a side long. Each face has
    // four vertices of its own, which keeps its normal flat up to the edge.
    for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        mesh.vertices.push_back({centre + u * corner.x + v * corner.y, normal});
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// The profile, from bottom to top, swept once round the y axis; the seam repeats its first column.
void addRevolved(MeshData& mesh, const std::vector<ProfilePoint>& profile) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    constexpr std::uint32_t kColumns = BuiltinMeshes::kSegments + 1;
    for (const ProfilePoint& p : profile) {
        for (std::uint32_t j = 0; j < kColumns; ++j) {
            const float angle = 2.0f * math::kPi * static_cast<float>(j) / BuiltinMeshes::kSegments;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            mesh.vertices.push_back(
                {{p.radius * c, p.y, p.radius * s}, {p.normalOut * c, p.normalUp, p.normalOut * s}});
        }
    }
    // Written as ring + 1 because the size is unsigned: size() - 1 would wrap round for an empty
    // profile.
    for (std::uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (std::uint32_t j = 0; j < BuiltinMeshes::kSegments; ++j) {
            const std::uint32_t a = first + ring * kColumns + j;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + kColumns;
            const std::uint32_t d = c + 1;
            // c lies above a, and b is the next column. With first = 0, the first square is a = 0,
            // b = 1, c = 25, d = 26, giving triangles 0, 25, 1 and 1, 25, 26. They face outward
            // only while the profile runs upward.
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
}

// A flat round cap at height y, facing up or down.
void addDisk(MeshData& mesh, float y, bool facingUp) {
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    const Vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal});
    for (int j = 0; j <= BuiltinMeshes::kSegments; ++j) {
        const float angle = 2.0f * math::kPi * static_cast<float>(j) / BuiltinMeshes::kSegments;
        mesh.vertices.push_back({{kRadius * std::cos(angle), y, kRadius * std::sin(angle)}, normal});
    }
    // Rim points start one after the centre, and the last one repeats the first, so j + 1 stays in
    // range: at j = 24 it is the 25th rim point.
    for (std::uint32_t j = 1; j <= BuiltinMeshes::kSegments; ++j) {
        if (facingUp) {
            // Growing angles run from x towards z, which is clockwise seen from above, so the
            // upward cap takes its rim points in reverse.
            mesh.indices.insert(mesh.indices.end(), {centre, centre + j + 1, centre + j});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, centre + j, centre + j + 1});
        }
    }
}

// A half sphere of kRadius about height `centreY`, its rings from the bottom up.
void appendHemisphere(std::vector<ProfilePoint>& profile, float centreY, bool upper) {
    for (int i = 0; i <= kHemisphereRings; ++i) {
        const float t = static_cast<float>(i) / kHemisphereRings;
        // The lower half climbs from -90 degrees to 0 and the upper from 0 to 90: at i = 3, t is
        // 0.5 and the angle is -45 or 45. Cosine and sine serve as both the unit normal and, times
        // the radius, the position.
        const float angle = upper ? t * math::kPi / 2.0f : -math::kPi / 2.0f + t * math::kPi / 2.0f;
        const float out = std::cos(angle);
        const float up = std::sin(angle);
        profile.push_back({kRadius * out, centreY + kRadius * up, out, up});
    }
}

// In each call the two half-side vectors are ordered so that their cross product points along the
// face's normal; swapping them would turn the face inward.
MeshData box() {
    MeshData mesh;
    const Vec3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
    addFace(mesh, math::kRight, y, z, x);
    addFace(mesh, -math::kRight, z, y, -x);
    addFace(mesh, math::kUp, z, x, y);
    addFace(mesh, -math::kUp, x, z, -y);
    addFace(mesh, math::kForward, x, y, z);
    addFace(mesh, -math::kForward, y, x, -z);
    return mesh;
}

MeshData sphere() {
    std::vector<ProfilePoint> profile;
    appendHemisphere(profile, 0.0f, false);
    profile.pop_back(); // the equator is where the upper half begins
    appendHemisphere(profile, 0.0f, true);
    MeshData mesh;
    addRevolved(mesh, profile);
    return mesh;
}

// Both equators are kept, unlike in the sphere: the band swept between them is the straight side.
// The ends lie at 0.5 + 0.5 = 1 above and below the origin.
MeshData capsule() {
    constexpr float kHalfStraight = 0.5f; // half of the height between the caps' centres
    std::vector<ProfilePoint> profile;
    appendHemisphere(profile, -kHalfStraight, false);
    appendHemisphere(profile, kHalfStraight, true);
    MeshData mesh;
    addRevolved(mesh, profile);
    return mesh;
}

MeshData cylinder() {
    constexpr float kHalfHeight = 1.0f;
    MeshData mesh;
    // The side and the caps each have their own rim vertices, so the normal turns sharply at the
    // edge.
    addRevolved(mesh, {{kRadius, -kHalfHeight, 1.0f, 0.0f}, {kRadius, kHalfHeight, 1.0f, 0.0f}});
    addDisk(mesh, kHalfHeight, true);
    addDisk(mesh, -kHalfHeight, false);
    return mesh;
}

MeshData plane() {
    constexpr float kHalfSide = 5.0f;
    MeshData mesh;
    addFace(mesh, math::kUp, Vec3(0, 0, kHalfSide), Vec3(kHalfSide, 0, 0), Vec3(0.0f));
    return mesh;
}

} // namespace

bool BuiltinMeshes::isBuiltin(std::string_view name) {
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

// The names here must match kNames: one listed there but not handled here would pass isBuiltin and
// still give no mesh.
std::optional<MeshData> BuiltinMeshes::make(std::string_view name) {
    if (name == "box") {
        return box();
    }
    if (name == "sphere") {
        return sphere();
    }
    if (name == "capsule") {
        return capsule();
    }
    if (name == "cylinder") {
        return cylinder();
    }
    if (name == "plane") {
        return plane();
    }
    return std::nullopt;
}

} // namespace engine
