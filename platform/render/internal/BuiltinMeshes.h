#pragma once
// The shapes a MeshRenderer can name without a mesh file, all centred on their object's origin, in
// the sizes the colliders default to, so a shape and its collider match at the same scale:
//   "box"       a cube 1 unit on each side;
//   "sphere"    1 unit across;
//   "capsule"   radius 0.5, 2 units from end to end along y;
//   "cylinder"  radius 0.5, 2 units high along y, with flat caps;
//   "plane"     10 × 10 units in x and z, facing up.

#include "internal/MeshData.h"

#include <array>
#include <optional>
#include <string_view>

namespace engine {

class BuiltinMeshes {
public:
    static constexpr std::array<std::string_view, 5> kNames = {"box", "sphere", "capsule", "cylinder",
                                                               "plane"};
    // Segments around the round shapes: enough to look round on a phone screen.
    static constexpr int kSegments = 24;

    static bool isBuiltin(std::string_view name);
    // Nothing for a name that is not one of kNames.
    static std::optional<MeshData> make(std::string_view name);
};

} // namespace engine
