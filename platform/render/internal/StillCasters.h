#pragma once
// The still shadow casters a picture of the sun's square holds: each one's mesh and place, told by a
// hash of them, and the box it fills in the world. Comparing the set a picture was drawn from with
// the set in the square now tells where the picture has to be drawn again: where a caster has come,
// gone, changed its mesh (a simpler version as the camera walks away) or moved, not the whole
// picture.

#include "internal/Bounds.h"
#include "internal/ShadowRestore.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class StillCasters {
public:
    // Larger than this share of the picture, drawing it whole costs about as much.
    static constexpr float kMostChanged = 0.5f;

    void clear() { casters_.clear(); }
    void add(const void* mesh, const glm::mat4& model, const Bounds& bounds);
    // Call once all are added, before comparing.
    void sort();
    bool empty() const { return casters_.empty(); }
    bool operator==(const StillCasters& other) const;

    // The texels of the picture seen through `nowView` (in texels of a `size`-square map) that must be
    // drawn again inside `kept` (what a move of the square keeps, or the whole picture) because the
    // casters `before` (drawn into the picture seen through `beforeView`) differ from those `now`;
    // none when too much has changed.
    static std::optional<std::vector<TexelArea>> changed(const StillCasters& before,
                                                         const glm::mat4& beforeView, const StillCasters& now,
                                                         const glm::mat4& nowView, const TexelArea& kept,
                                                         int size);

private:
    struct Caster {
        std::uint64_t key;
        Bounds bounds;
    };
    std::vector<Caster> casters_; // by key once sorted
};

} // namespace engine
