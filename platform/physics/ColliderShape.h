#pragma once
// What a collider looks like in its object's own space, before the object's scale: the physics
// world builds its shapes and its inside tests from this one description.

#include "platform/engine/FieldTraits.h"
#include "platform/engine/Math.h"

#include <string>

namespace engine {

enum class Axis { X, Y, Z };

struct ColliderShape {
    enum class Kind { Box, Capsule };

    Kind kind = Kind::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};     // box: full extents
    float radius = 0.5f; // capsule
    float height = 2.0f; // capsule: end to end along `axis`, caps included
    Axis axis = Axis::Y;
};

// Scene files name an axis "x", "y" or "z".
template <> struct FieldTraits<Axis> {
    static void read(const Json& value, Axis& out, FieldReader& reader) {
        std::string name = value.is_string() ? value.get<std::string>() : std::string();
        if (name == "x") {
            out = Axis::X;
        } else if (name == "y") {
            out = Axis::Y;
        } else if (name == "z") {
            out = Axis::Z;
        } else {
            reader.fail("expected an axis \"x\", \"y\" or \"z\", got " + describeJsonType(value));
        }
    }
    static Json write(Axis axis) { return axis == Axis::X ? "x" : axis == Axis::Y ? "y" : "z"; }
};

} // namespace engine
