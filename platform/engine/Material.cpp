#include "platform/engine/Material.h"

namespace engine {

void FieldTraits<Material>::read(const Json& value, Material& out, FieldReader& reader) {
    if (!value.is_object()) {
        reader.fail("expected a material {\"name\": ..., \"color\": [r, g, b, a]}, got " +
                    describeJsonType(value));
    }
    for (const auto& [key, v] : value.items()) {
        if (key == "name") {
            FieldTraits<std::string>::read(v, out.name, reader);
        } else if (key == "color") {
            out.color = detail::readVector<4>(v, reader);
        } else if (key == "emission") {
            out.emission = detail::readVector<3>(v, reader);
        } else {
            reader.fail("a material has a name, a color and an emission, not \"" + key + "\"");
        }
    }
}

Json FieldTraits<Material>::write(const Material& value) {
    return Json{{"name", value.name},
                {"color", detail::writeVector<4>(value.color)},
                {"emission", detail::writeVector<3>(value.emission)}};
}

} // namespace engine
