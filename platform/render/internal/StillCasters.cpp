#include "internal/StillCasters.h"

#include "internal/Frustum.h"

#include <algorithm>

namespace engine {

namespace {

// FNV-1a over the bytes.
void mix(std::uint64_t& key, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        key = (key ^ bytes[i]) * 1099511628211ull;
    }
}

TexelArea within(const TexelArea& area, const TexelArea& bound) {
    const TexelArea inside{glm::max(area.min, bound.min), glm::min(area.max, bound.max)};
    return inside.empty() ? TexelArea{} : inside;
}

long long texels(const TexelArea& area) {
    return static_cast<long long>(area.max.x - area.min.x) * (area.max.y - area.min.y);
}

bool overlap(const TexelArea& a, const TexelArea& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Adds `area`, joined with those it overlaps: a caster that took its simpler version, or moved a
// little, is drawn again once where it was and is, not twice.
void addJoined(std::vector<TexelArea>& areas, TexelArea area) {
    for (auto other = areas.begin(); other != areas.end();) {
        if (overlap(*other, area)) {
            area = ShadowRestore::joined(area, *other);
            areas.erase(other);
            other = areas.begin();
        } else {
            ++other;
        }
    }
    areas.push_back(area);
}

} // namespace

void StillCasters::add(const void* mesh, const glm::mat4& model, const Bounds& bounds) {
    std::uint64_t key = 14695981039346656037ull;
    mix(key, &mesh, sizeof mesh);
    mix(key, &model, sizeof model);
    casters_.push_back({key, bounds});
}

void StillCasters::sort() {
    std::sort(casters_.begin(), casters_.end(),
              [](const Caster& a, const Caster& b) { return a.key < b.key; });
}

bool StillCasters::operator==(const StillCasters& other) const {
    return std::equal(casters_.begin(), casters_.end(), other.casters_.begin(), other.casters_.end(),
                      [](const Caster& a, const Caster& b) { return a.key == b.key; });
}

// A caster that is gone leaves its shadow where it was; one that has come (into what the picture
// covered before: those that enter with the square's move are drawn with its new strips) casts
// where it is.
std::optional<std::vector<TexelArea>> StillCasters::changed(const StillCasters& before,
                                                            const glm::mat4& beforeView,
                                                            const StillCasters& now, const glm::mat4& nowView,
                                                            const TexelArea& kept, int size) {
    const Frustum seenBefore(beforeView);
    std::vector<TexelArea> areas;
    const auto redraw = [&](const Bounds& bounds) {
        const TexelArea area = within(ShadowRestore::covering(bounds, nowView, size), kept);
        if (!area.empty()) {
            addJoined(areas, area);
        }
    };
    auto old = before.casters_.begin();
    auto fresh = now.casters_.begin();
    while (old != before.casters_.end() || fresh != now.casters_.end()) {
        if (fresh == now.casters_.end() || (old != before.casters_.end() && old->key < fresh->key)) {
            redraw((old++)->bounds);
        } else if (old == before.casters_.end() || fresh->key < old->key) {
            if (seenBefore.intersects(fresh->bounds)) {
                redraw(fresh->bounds);
            }
            ++fresh;
        } else {
            ++old;
            ++fresh;
        }
    }
    long long changedTexels = 0;
    for (const TexelArea& area : areas) {
        changedTexels += texels(area);
    }
    if (static_cast<float>(changedTexels) >
        kMostChanged * static_cast<float>(size) * static_cast<float>(size)) {
        return std::nullopt;
    }
    return areas;
}

} // namespace engine
