#include "internal/ClosedSurface.h"

#include <cmath>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Corners at the same place, to a tenth of a millimetre, are one point (exporters split them for
// normals and seams, and a seam's two ends can differ in the last bits of their sines).
std::vector<std::uint32_t> weld(std::span<const Vec3> positions) {
    constexpr double kGrid = 1e-4;
    const auto at = [](float value) { return std::llround(static_cast<double>(value) / kGrid); };
    std::map<std::tuple<long long, long long, long long>, std::uint32_t> points;
    std::vector<std::uint32_t> point(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vec3 p = positions[i];
        point[i] = points.try_emplace({at(p.x), at(p.y), at(p.z)}, static_cast<std::uint32_t>(points.size()))
                       .first->second;
    }
    return point;
}

std::uint32_t root(std::vector<std::uint32_t>& parent, std::uint32_t at) {
    while (parent[at] != at) {
        parent[at] = parent[parent[at]];
        at = parent[at];
    }
    return at;
}

} // namespace

bool ClosedSurface::isClosed(std::span<const Vec3> positions, std::span<const std::uint32_t> indices) {
    if (indices.empty() || indices.size() % 3 != 0) {
        return false;
    }
    const std::vector<std::uint32_t> point = weld(positions);
    std::vector<std::uint32_t> parent(positions.size());
    std::iota(parent.begin(), parent.end(), 0u);
    // For each edge between two points, lower first: crossings from the lower one minus the others.
    std::unordered_map<std::uint64_t, int> balance;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const std::uint32_t corners[3] = {point.at(indices[t]), point.at(indices[t + 1]),
                                          point.at(indices[t + 2])};
        if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0]) {
            continue; // a sliver with no area closes nothing and opens nothing
        }
        for (int e = 0; e < 3; ++e) {
            const std::uint32_t from = corners[e];
            const std::uint32_t to = corners[(e + 1) % 3];
            const std::uint64_t key = (std::uint64_t{std::min(from, to)} << 32) | std::max(from, to);
            balance[key] += from < to ? 1 : -1;
            parent[root(parent, from)] = root(parent, to);
        }
    }
    for (const auto& [edge, crossings] : balance) {
        if (crossings != 0) {
            return false;
        }
    }
    // Each part's volume, from the origin's tetrahedra over its triangles: positive when wound out.
    std::unordered_map<std::uint32_t, double> volumes;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const Vec3 a = positions[indices[t]];
        const Vec3 b = positions[indices[t + 1]];
        const Vec3 c = positions[indices[t + 2]];
        volumes[root(parent, point[indices[t]])] += static_cast<double>(glm::dot(a, glm::cross(b, c)));
    }
    for (const auto& [part, volume] : volumes) {
        if (volume <= 0.0) {
            return false;
        }
    }
    return true;
}

} // namespace engine
