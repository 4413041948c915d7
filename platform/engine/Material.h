#pragma once
// How a surface looks: a name (what the renderer may know it by, e.g. a costume's cloth), a base
// colour and the light it gives off itself (lit windows, lamps; black for most). Scene files write
// {"name": "santa_red", "color": [r, g, b, a]}, with "emission": [r, g, b] where it glows.

#include "platform/engine/FieldTraits.h"
#include "platform/engine/Math.h"

#include <string>

namespace engine {

struct Material {
    std::string name = "default";
    Vec4 color{1.0f};
    Vec3 emission{0.0f};

    friend bool operator==(const Material&, const Material&) = default;
};

template <> struct FieldTraits<Material> {
    static void read(const Json& value, Material& out, FieldReader& reader);
    static Json write(const Material& value);
};

} // namespace engine
