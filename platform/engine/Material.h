#pragma once
// How a surface looks: a name (what the renderer may know it by, e.g. a costume's cloth), a base
// colour and the light it gives off itself (lit windows, lamps; black for most). Scene files name
// their materials once, in a "materials" table, and use them by name:
//   "materials": {"santa_red": {"color": [r, g, b, a]},
//                 "lit_window": {"color": [r, g, b, a], "emission": [r, g, b]},
//                 "house_wall_slate": {"name": "house_wall", "color": [r, g, b, a]}}
//   {"type": "MeshRenderer", "material": "santa_red"}
// The entry's key is its name unless it gives another ("name"), so that several colours of one
// surface can share what the renderer knows them by. A material may also be written out in place,
// {"name": "santa_red", "color": [r, g, b, a]}.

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
    // A material's name, looked up in the file's table, or a material written out.
    static void read(const Json& value, Material& out, FieldReader& reader);
    // Reads a material written out, as a table entry or in place.
    static void readWrittenOut(const Json& value, Material& out, FieldReader& reader);
    static Json write(const Material& value);
};

} // namespace engine
